#include "PadEntitySelection.h"

#include "PadRunObserver.h"
#include "PadRunSettings.h"
#include "PadRunState.h"

#include "platform/db/Query.h"
#include "platform/text/Delphi.h"
#include "platform/text/IntegerText.h"
#include "platform/ui/Messages.h"

namespace {

const QString entityColumns = QStringLiteral(
        "select NOME, REPLACE(REPLACE(REPLACE(CGC,'.',''),'-',''),'/','') CNPJ from TABEMPRESA ");

} // namespace

PadEntitySelection::PadEntitySelection(Connection &connection, PadRunState &state)
    : m_connection(connection)
    , m_state(state)
{ }

bool PadEntitySelection::ValidaGerarPADPor(const PadRunSettings &settings, PadRunObserver &observer)
{
    const bool group = settings.geraPadPor == GeraPadPor::GrupoDeEntidade;
    const QString &code = group ? settings.edgrupo : settings.edEmpresa;
    m_state.lResult = true;
    if (code.isEmpty()) {
        m_state.lResult = false;
        const QString message = group ? QStringLiteral("Informe o Grupo de Entidade Contábil!")
                                      : QStringLiteral("Informe a Entidade Contábil!");
        Messages::dialog(message, Message::Type::Information);
        observer.addError(message);
    } else {
        m_state.TipoEntidade = group ? QStringLiteral("G") : QStringLiteral("E");
        m_state.CodGrpEnt = IntegerText::toInt(code);
    }
    return m_state.lResult;
}

PadEntitySelection::Lookup PadEntitySelection::CarregarCNPJ(const PadRunSettings &settings)
{
    m_state.CNPJ.clear();
    m_state.NOMEENTIDADE.clear();
    m_state.FILTRO_EMPRESA.clear();
    if (settings.geraPadPor == GeraPadPor::GrupoDeEntidade) {
        if (settings.edgrupo.isEmpty())
            return Lookup::NotGiven;
        return loadGroup(IntegerText::toInt(settings.edgrupo));
    }
    if (settings.edEmpresa.isEmpty())
        return Lookup::NotGiven;
    return loadEntity(IntegerText::toInt(settings.edEmpresa));
}

PadEntitySelection::Lookup PadEntitySelection::loadGroup(int group)
{
    const QString members = ACHA_GRUPO(m_connection, QStringLiteral("TABEMPRESA."), group);
    if (members.isEmpty()) {
        Messages::dialog(QStringLiteral("Nenhuma Empresa foi Encontrada Nesse "
                                        "Grupo(\"Consolidado\")!"),
                         Message::Type::Information);
        return Lookup::GroupWithoutMembers;
    }
    m_state.FILTRO_EMPRESA = QStringLiteral(" AND ") + members;
    Query typeOne(m_connection,
                  entityColumns + QStringLiteral("where tipo = 1 ") + m_state.FILTRO_EMPRESA);
    if (!readFirstEntity(typeOne)) {
        Query otherTypes(m_connection, entityColumns + QStringLiteral("where tipo <> 1 ")
                                               + m_state.FILTRO_EMPRESA);
        readFirstEntity(otherTypes);
    }
    return Lookup::Found;
}

PadEntitySelection::Lookup PadEntitySelection::loadEntity(int entity)
{
    Query query(m_connection, entityColumns + QStringLiteral("where empresa = ? "));
    query.bind(0, entity);
    if (!readFirstEntity(query))
        return Lookup::EntityNotFound;
    m_state.FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '%1') ").arg(entity);
    return Lookup::Found;
}

// Takes CNPJ and name from the query's first row.
bool PadEntitySelection::readFirstEntity(Query &query)
{
    query.execute();
    if (!query.next())
        return false;
    m_state.NOMEENTIDADE = query.value(u"NOME").toString();
    m_state.CNPJ = query.value(u"CNPJ").toString();
    query.close();
    return true;
}

QString PadEntitySelection::ACHA_GRUPO(Connection &connection, const QString &TABELA, int GRUPO)
{
    Query query(connection, QStringLiteral("select EMPRESA from TABEMPREL WHERE GRUPO = ?"));
    query.bind(0, GRUPO);
    query.execute();
    QString terms;
    while (query.next())
        terms += QStringLiteral(" OR ") + TABELA + QStringLiteral("EMPRESA=")
                 + query.value(u"EMPRESA").toString();
    if (terms.isEmpty())
        return QString();
    return u'(' + Delphi::Trim(terms.mid(3)) + u')';
}
