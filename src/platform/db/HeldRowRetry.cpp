#include "platform/db/HeldRowRetry.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/LockWait.h"

#include <QThread>

namespace {

// A transaction that does not wait (its own choice) fails at once on a held row: the tries are
// then spaced so that the wait still lasts its seconds without spinning.
constexpr int shortestTryMilliseconds = 250;

} // namespace

HeldRowRetry::HeldRowRetry(LockWait *wait)
    : m_wait(wait)
{
    m_sinceFirstTry.start();
    m_thisTry.start();
}

HeldRowRetry::~HeldRowRetry()
{
    if (m_waited)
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
    if (m_sinceFirstTry.elapsed() >= qint64(m_wait->seconds()) * 1000)
        m_wait->giveUp(error);
    const qint64 tryLasted = m_thisTry.elapsed();
    if (tryLasted < shortestTryMilliseconds)
        QThread::msleep(unsigned(shortestTryMilliseconds - tryLasted));
    m_waited = true;
    m_wait->waiting(error);
    m_thisTry.restart();
}
