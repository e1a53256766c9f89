#pragma once

#include <optional>

// How a transaction isolates and locks. The default is what every interactive save uses: read
// committed (a statement sees what others committed before it ran), read-write, waiting for a
// row another transaction holds.
//
//     TransactionOptions().setIsolation(TransactionOptions::Isolation::Snapshot)
//             .setAccess(TransactionOptions::Access::ReadOnly)
class TransactionOptions
{
public:
    enum class Isolation {
        ReadCommitted,
        // Every statement sees the database as it was when the transaction began.
        Snapshot,
    };
    enum class Access { ReadWrite, ReadOnly };

    Isolation isolation() const { return m_isolation; }
    Access access() const { return m_access; }
    // Seconds a statement waits for a row another transaction holds before it fails; empty:
    // without end.
    std::optional<int> lockTimeout() const { return m_lockTimeout; }

    TransactionOptions &setIsolation(Isolation isolation)
    {
        m_isolation = isolation;
        return *this;
    }
    TransactionOptions &setAccess(Access access)
    {
        m_access = access;
        return *this;
    }
    // 0: a row another transaction holds fails the statement at once (a lock conflict).
    TransactionOptions &setLockTimeout(int seconds)
    {
        m_lockTimeout = seconds;
        return *this;
    }

private:
    Isolation m_isolation = Isolation::ReadCommitted;
    Access m_access = Access::ReadWrite;
    std::optional<int> m_lockTimeout;
};
