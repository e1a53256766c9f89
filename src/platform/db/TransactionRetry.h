#pragma once

#include <QElapsedTimer>

#include <functional>

class Connection;
class LockWait;
class TransactionGuard;
class TransactionOptions;

// A unit of work that reads rows and then writes them, all or nothing, on a connection with a
// LockWait. It runs in a transaction of its own; when one of its statements meets a row another
// user holds, the transaction is rolled back and the unit is begun again in a new one, reading
// again, until its rows are free or the LockWait's seconds, counted from the first try, have
// passed. So a row the other user released with a commit (which a snapshot transaction that
// began before it can never write) is written on what they stored, and one released with a
// rollback as well. A row still held at the end ends the unit as a statement's wait ends
// (LockWait::giveUp); the screen's stop ends it at once. Inside a transaction the caller began,
// the unit runs once in it, its statements waiting as any other's.
//
//     TransactionRetry::run(connection, options, [&](TransactionGuard &transaction) {
//         readThenWrite(connection);
//         transaction.commit();
//     });
class TransactionRetry
{
public:
    // work ends by committing the transaction it is given; each try calls it anew.
    static void run(Connection &connection, const TransactionOptions &options,
                    const std::function<void(TransactionGuard &transaction)> &work);

    // Thrown by a statement of the unit that met a held row, for the unit to begin again.
    struct Again
    { };

    // The unit whose transaction the thread's statements waiting under the LockWait run in;
    // null when there is none.
    static TransactionRetry *active(const LockWait *wait);

    // Milliseconds since the unit's first try.
    qint64 elapsed() const { return m_sinceFirstTry.elapsed(); }
    // A statement of the unit has shown the wait, which ends with the unit.
    void markWaited() { m_waited = true; }

    ~TransactionRetry();
    TransactionRetry(const TransactionRetry &) = delete;
    TransactionRetry &operator=(const TransactionRetry &) = delete;

private:
    explicit TransactionRetry(LockWait *wait);

    LockWait *m_wait;
    TransactionRetry *m_outer;
    QElapsedTimer m_sinceFirstTry;
    bool m_waited = false;
};
