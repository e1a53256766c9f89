#include "platform/db/TransactionRetry.h"

#include "platform/db/Connection.h"
#include "platform/db/LockWait.h"
#include "platform/db/TransactionGuard.h"

namespace {

thread_local TransactionRetry *innermost = nullptr;

} // namespace

TransactionRetry::TransactionRetry(LockWait *wait)
    : m_wait(wait)
    , m_outer(innermost)
{
    innermost = this;
    m_sinceFirstTry.start();
}

TransactionRetry::~TransactionRetry()
{
    innermost = m_outer;
    if (m_waited)
        m_wait->waitOver();
}

TransactionRetry *TransactionRetry::active(const LockWait *wait)
{
    return wait && innermost && innermost->m_wait == wait ? innermost : nullptr;
}

void TransactionRetry::run(Connection &connection, const TransactionOptions &options,
                           const std::function<void(TransactionGuard &transaction)> &work)
{
    if (!connection.lockWait() || connection.inTransaction()) {
        TransactionGuard transaction(connection, options);
        work(transaction);
        return;
    }
    TransactionRetry unit(connection.lockWait());
    for (;;) {
        try {
            TransactionGuard transaction(connection, options);
            work(transaction);
            return;
        } catch (const Again &) {
            // The guard rolled the try back; the next one reads again.
        }
    }
}
