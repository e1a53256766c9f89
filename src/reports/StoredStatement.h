#pragma once

#include <QString>

class ClientDataSet;
class Connection;
class RefusedRows;

// What the twelve-month statements kept in the database share: the dataset of their stored rows,
// opened on no row and with each row the database refuses kept in refused, and the client's
// year, state and name read once.
namespace StoredStatement {

// A statement kept month by month: its table, and the annex it holds, by which a write that
// waits on its stored rows names them.
struct Kind
{
    QString table;
    QString annex;

    // The stored rows of a month as the wait on them names them.
    QString heldRecord(const QString &mes, const QString &ano) const;
};

void prepareRows(ClientDataSet &rows, Connection &connection, const Kind &kind,
                 RefusedRows &refused);

struct Client
{
    int year = 0;
    QString state;
    QString name;
};

Client readClient(Connection &connection);

// The index of the stored rows' print order: their levels, and among rows of the same levels
// (the result lines of a statement) their codes.
inline const QString printOrder = QStringLiteral("NIVEL_1;NIVEL_2;NIVEL_3;CODIGO");

// The previous year's database can be read; a failure to reach it is no error, a cancelled
// statement propagates.
bool previousYearReachable(Connection &previous);

} // namespace StoredStatement
