#pragma once

#include <QElapsedTimer>

class DatabaseError;
class LockWait;
class TransactionRetry;

// The tries of one statement under a connection's LockWait: whether a failed try runs again,
// and the end of the wait once the statement is over, whichever way. Inside a TransactionRetry
// the wait is the unit's: its seconds count from the unit's first try, and the whole unit, not
// the statement, runs again.
class HeldRowRetry
{
public:
    // Without a LockWait every failure passes on at once.
    explicit HeldRowRetry(LockWait *wait);
    ~HeldRowRetry();
    HeldRowRetry(const HeldRowRetry &) = delete;
    HeldRowRetry &operator=(const HeldRowRetry &) = delete;

    // After a failed try: returns when the statement is to run again; throws
    // TransactionRetry::Again when its unit is to, and the error (or the LockWait's own) when
    // neither is.
    void afterFailure(const DatabaseError &error);

    // The engine's answer to a statement that met a row another transaction held: the wait for
    // it ran out ("deadlock", "update conflicts with concurrent update", whatever the
    // isolation), the other transaction committed a change of it meanwhile (the same words), or
    // the transaction does not wait ("lock conflict on no wait transaction").
    static bool rowHeld(const DatabaseError &error);

private:
    LockWait *m_wait;
    TransactionRetry *m_unit;
    QElapsedTimer m_sinceFirstTry;
    QElapsedTimer m_thisTry;
    bool m_waited = false;
};
