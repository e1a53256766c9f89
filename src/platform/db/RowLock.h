#pragma once

#include <QString>

#include <memory>

class Connection;

// Holds the rows a SELECT ... WITH LOCK returns locked, in a transaction of its own on the
// connection's attachment, until it is released or destroyed; that transaction then rolls back,
// so the rows stay as they were. The database engine keeps the lock: no other transaction, of
// this program or of another workstation on the same server, can lock or change those rows
// meanwhile, and the engine drops the lock with the attachment, also when the program dies.
// Waits a second at most: when another transaction holds one of the rows, tryLock() says so
// then (while it waits, the engine also finds a holder whose process died, and drops its lock).
// Statements of the connection run as before, outside the lock's transaction.
class RowLock
{
public:
    RowLock(Connection &connection, const QString &selectWithLock);
    ~RowLock();
    RowLock(const RowLock &) = delete;
    RowLock &operator=(const RowLock &) = delete;

    // Locks the rows; false, holding nothing, when another transaction holds one of them. Other
    // failures raise DatabaseError. True at once while the lock is held.
    bool tryLock();
    bool isHeld() const;
    // Ends the lock's transaction; a failure (the server went away) is logged.
    void release();

private:
    class Private;
    std::unique_ptr<Private> d;
};
