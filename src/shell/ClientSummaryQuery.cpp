#include "ClientSummaryQuery.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QScopeGuard>

MainWindowData::ClientSummary ClientSummaryQuery::read(Connection &Conexao, Query &qrAux)
{
    if (!Conexao.isConnected())
        Conexao.open();
    qrAux.close();
    const auto closeQuery = qScopeGuard([&qrAux] { qrAux.close(); });
    qrAux.setSql(QStringLiteral("SELECT TABEMPRESA.TIPO, CADCLI.CLNT1, CADCLI.MEXER FROM CADCLI "
                                "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
    qrAux.execute();
    if (!qrAux.next())
        return {};
    return {qrAux.value(u"MEXER").toString(), qrAux.value(u"CLNT1").toString()};
}
