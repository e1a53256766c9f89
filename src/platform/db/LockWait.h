#pragma once

class DatabaseError;

// What the writes of a connection do when they meet a row another transaction holds open (an
// edit in progress at another workstation). With one set on a connection, every transaction the
// connection begins without a lock timeout of its own waits for such a row a second at a time,
// and a statement that meets one runs again after each second, until it has its rows or seconds()
// have passed. Between the tries waiting() shows the wait and lets the screen take a stop; it ends
// the wait by throwing (giveUp() with the try's error when the user ends the wait himself). A
// statement whose row is still held at the end ends with the exception giveUp() throws. A row the
// other transaction changed and committed meanwhile is written by the next try of a read-committed
// statement, on the committed row; a snapshot transaction that began before that commit stays in
// conflict with it, so its work is run by a TransactionRetry, which begins it again in a new
// transaction.
class LockWait
{
public:
    virtual ~LockWait() = default;

    // The seconds a statement may wait in all for rows other transactions hold.
    virtual int seconds() const = 0;
    // Called between the tries of a statement that waits; error is the last try's.
    virtual void waiting(const DatabaseError &error) = 0;
    // The statement that waited has its rows, or failed.
    virtual void waitOver() = 0;
    // error is the engine's own.
    [[noreturn]] virtual void giveUp(const DatabaseError &error) = 0;
};
