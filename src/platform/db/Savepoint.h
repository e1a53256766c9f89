#pragma once

#include <QString>

class Connection;

// Lets a unit of work inside a transaction that its caller began undo only its own changes:
// made while the connection is in a transaction, it sets a savepoint of the name, and leaving
// the scope without release() rolls back to it, keeping the caller's earlier work (a failing
// rollback is logged, not thrown). Outside a transaction it does nothing: the unit's own
// transaction guard then undoes all of it.
//
//     TransactionGuard transaction(connection);
//     Savepoint savepoint(connection, QStringLiteral("STORE_ROWS"));
//     storeRows(connection);
//     savepoint.release();
//     transaction.commit();
class Savepoint
{
public:
    // name: an SQL identifier.
    Savepoint(Connection &connection, const QString &name);
    ~Savepoint() noexcept;
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    // Keeps the changes made since the savepoint in the enclosing transaction.
    void release();

private:
    void run(const QString &statement);

    Connection &m_connection;
    QString m_name;
    bool m_set = false;
};
