#include "PadEntitySelection.h"

#include "PadRunObserver.h"
#include "PadRunSettings.h"

#include "platform/db/Query.h"
#include "platform/text/Delphi.h"
#include "platform/text/IntegerText.h"
#include "platform/ui/Messages.h"

namespace {

const QString entityColumns = QStringLiteral(
        "select NOME, REPLACE(REPLACE(REPLACE(CGC,'.',''),'-',''),'/','') CNPJ from TABEMPRESA ");

} // namespace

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
    const QString members = ACHA_GRUPO(m_connection, QStringLiteral("TABEMPRESA."), entity.code);
    if (members.isEmpty()) {
        Messages::dialog(QStringLiteral("Nenhuma Empresa foi Encontrada Nesse "
                                        "Grupo(\"Consolidado\")!"),
                         Message::Type::Information);
        return Lookup::GroupWithoutMembers;
    }
    entity.filter = QStringLiteral(" AND ") + members;
    Query typeOne(m_connection, entityColumns + QStringLiteral("where tipo = 1 ") + entity.filter);
    if (!readFirstEntity(typeOne, entity)) {
        Query otherTypes(m_connection,
                         entityColumns + QStringLiteral("where tipo <> 1 ") + entity.filter);
        readFirstEntity(otherTypes, entity);
    }
    return Lookup::Found;
}

PadEntitySelection::Lookup PadEntitySelection::loadEntity(PadRunEntity &entity)
{
    Query query(m_connection, entityColumns + QStringLiteral("where empresa = ? "));
    query.bind(0, entity.code);
    if (!readFirstEntity(query, entity))
        return Lookup::EntityNotFound;
    entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '%1') ").arg(entity.code);
    return Lookup::Found;
}

// Takes CNPJ and name from the query's first row.
bool PadEntitySelection::readFirstEntity(Query &query, PadRunEntity &entity)
{
    query.execute();
    if (!query.next())
        return false;
    entity.name = query.value(u"NOME").toString();
    entity.cnpj = query.value(u"CNPJ").toString();
    query.close();
    return true;
}

QString PadEntitySelection::ACHA_GRUPO(Connection &connection, const QString &TABELA, int GRUPO)
{
    QStringList terms;
    for (const int empresa : groupMembers(connection, GRUPO))
        terms.append(TABELA + QStringLiteral("EMPRESA=") + QString::number(empresa));
    if (terms.isEmpty())
        return QString();
    return u'(' + terms.join(QStringLiteral(" OR ")) + u')';
}

QList<int> PadEntitySelection::groupMembers(Connection &connection, int GRUPO)
{
    Query query(connection, QStringLiteral("select EMPRESA from TABEMPREL WHERE GRUPO = ?"));
    query.bind(0, GRUPO);
    query.execute();
    QList<int> members;
    while (query.next())
        members.append(query.value(u"EMPRESA").toInt());
    return members;
}
