/*
 * Sets up the dataset of a month-by-month statement's stored rows, and reads what the statements
 * share from the client table and from the previous year's database. prepareRows must run before
 * the dataset is opened; readClient and previousYearReachable each run one query on the connection
 * they are given.
 */
#include "StoredStatement.h"

#include "RefusedRows.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

QString StoredStatement::Kind::heldRecord(const QString &mes, const QString &ano) const
{
    return QStringLiteral("%1 gravado do mês %2/%3 (tabela %4)").arg(annex, mes, ano, table);
}

void StoredStatement::prepareRows(ClientDataSet &rows, Connection &connection, const Kind &kind,
                                  RefusedRows &refused)
{
    const QString &table = kind.table;
    rows.SetConnection(&connection);
    // Selecting MES '-1' opens the dataset on no stored month, so the rows a calculation adds
    // become its pending changes.
    rows.SetCommandText(QStringLiteral("select * from ") + table
                        + QStringLiteral(" where MES = '-1'"));
    rows.SetTableName(table);
    rows.SetOnReconcileError([&refused](FailedUpdate &update) { return refused.refuse(update); });
}

StoredStatement::Client StoredStatement::readClient(Connection &connection)
{
    Query cliente(connection, QStringLiteral("select mexer, est, CLNT1 from cadcli"));
    cliente.execute();
    Client client;
    // Without a cadcli row the client keeps year 0 and empty texts.
    if (cliente.next()) {
        client.year = cliente.value(0).toString().trimmed().toInt();
        client.state = cliente.value(1).toString();
        client.name = cliente.value(2).toString();
    }
    return client;
}

bool StoredStatement::previousYearReachable(Connection &previous)
{
    try {
        Query cadcli(previous, QStringLiteral("select * from cadcli"));
        cadcli.execute();
        cadcli.close();
        return true;
    } catch (const std::exception &error) {
        // Any other failure reads as unreachable.
        if (DatabaseError::isCancellation(error))
            throw;
        return false;
    }
}
