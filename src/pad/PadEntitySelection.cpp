#include "PadEntitySelection.h"

#include "PadRunObserver.h"
#include "PadRunSettings.h"

#include "export/EntityGroup.h"

#include "platform/text/IntegerText.h"
#include "platform/ui/Messages.h"

PadEntitySelection::PadEntitySelection(Connection &connection)
    : m_connection(connection)
{ }

bool PadEntitySelection::ValidaGerarPADPor(const PadRunSettings &settings, PadRunObserver &observer)
{
    const bool group = settings.isGroup();
    const QString &code = group ? settings.edgrupo : settings.edEmpresa;
    if (code.isEmpty()) {
        const QString message = group ? QStringLiteral("Informe o Grupo de Entidade Contábil!")
                                      : QStringLiteral("Informe a Entidade Contábil!");
        Messages::dialog(message, Message::Type::Information);
        observer.addError(message);
        observer.focusField(group ? PadInputField::Group : PadInputField::Entity);
        return false;
    }
    IntegerText::toInt(code);
    return true;
}

PadEntitySelection::Result PadEntitySelection::CarregarCNPJ(const PadRunSettings &settings)
{
    Result result;
    result.entity.mode = settings.geraPadPor;
    const QString &code = settings.isGroup() ? settings.edgrupo : settings.edEmpresa;
    if (code.isEmpty())
        return result;
    result.entity.code = IntegerText::toInt(code);
    result.lookup = settings.isGroup() ? loadGroup(result.entity) : loadEntity(result.entity);
    return result;
}

PadEntitySelection::Lookup PadEntitySelection::loadGroup(PadRunEntity &entity)
{
    if (EntityGroup::groupMembers(m_connection, entity.code).isEmpty()) {
        Messages::dialog(QStringLiteral("Nenhuma Empresa foi Encontrada Nesse "
                                        "Grupo(\"Consolidado\")!"),
                         Message::Type::Information);
        return Lookup::GroupWithoutMembers;
    }
    entity.setGroup(entity.code);
    take(EntityGroup::groupEntity(m_connection, entity.code), entity);
    return Lookup::Found;
}

PadEntitySelection::Lookup PadEntitySelection::loadEntity(PadRunEntity &entity)
{
    if (!take(EntityGroup::entity(m_connection, entity.code), entity))
        return Lookup::EntityNotFound;
    entity.filter = EntityGroup::entityFilter(entity.code);
    return Lookup::Found;
}

bool PadEntitySelection::take(const std::optional<EntityGroup::Identity> &identity,
                              PadRunEntity &entity)
{
    if (!identity)
        return false;
    entity.cnpj = identity->cnpj;
    entity.name = identity->name;
    return true;
}

QString PadEntitySelection::ACHA_GRUPO(Connection &connection, const QString &TABELA, int GRUPO)
{
    return EntityGroup::ACHA_GRUPO(connection, TABELA, GRUPO);
}
