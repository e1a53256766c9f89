#include "platform/db/HeldRowRetry.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/LockWait.h"
#include "platform/db/TransactionRetry.h"

#include <QThread>

namespace {

// A transaction that does not wait (its own choice) fails at once on a held row: the tries are
// then spaced so that the wait still lasts its seconds without spinning.
constexpr int shortestTryMilliseconds = 250;

} // namespace

HeldRowRetry::HeldRowRetry(LockWait *wait)
    : m_wait(wait)
    , m_unit(TransactionRetry::active(wait))
{
    m_sinceFirstTry.start();
    m_thisTry.start();
}

HeldRowRetry::~HeldRowRetry()
{
    if (m_waited && !m_unit)
        m_wait->waitOver();
}

bool HeldRowRetry::rowHeld(const DatabaseError &error)
{
    for (const qint64 code : {DatabaseError::LockTimeoutCode, DatabaseError::LockConflictCode,
                              DatabaseError::UpdateConflictCode, DatabaseError::DeadlockCode}) {
        if (error.hasGdsCode(code))
            return true;
    }
    return false;
}

void HeldRowRetry::afterFailure(const DatabaseError &error)
{
    if (!m_wait || error.hasGdsCode(DatabaseError::CancelledCode) || !rowHeld(error))
        throw error;
    const qint64 waited = m_unit ? m_unit->elapsed() : m_sinceFirstTry.elapsed();
    if (waited >= qint64(m_wait->seconds()) * 1000)
        m_wait->giveUp(error);
    const qint64 tryLasted = m_thisTry.elapsed();
    if (tryLasted < shortestTryMilliseconds)
        QThread::msleep(unsigned(shortestTryMilliseconds - tryLasted));
    m_waited = true;
    if (m_unit)
        m_unit->markWaited();
    m_wait->waiting(error);
    m_thisTry.restart();
    // In a unit of work the row may have been released by a commit, which only a transaction
    // begun after it can write on: the whole unit runs again.
    if (m_unit)
        throw TransactionRetry::Again();
}
