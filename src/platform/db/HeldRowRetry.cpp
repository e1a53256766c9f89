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
    return error.hasGdsCode(DatabaseError::LockTimeoutCode)
           || error.hasGdsCode(DatabaseError::LockConflictCode);
}

bool HeldRowRetry::rowChangedMeanwhile(const DatabaseError &error)
{
    return !rowHeld(error)
           && (error.hasGdsCode(DatabaseError::UpdateConflictCode)
               || error.hasGdsCode(DatabaseError::DeadlockCode));
}

// A snapshot transaction's wait that runs out says "update conflict" as a row another
// transaction changed and committed does: there both are tried again until the end of the wait.
void HeldRowRetry::afterFailure(const DatabaseError &error, bool snapshot)
{
    if (!m_wait || error.hasGdsCode(DatabaseError::CancelledCode))
        throw error;
    const bool changed = rowChangedMeanwhile(error);
    if (changed && !snapshot)
        m_wait->giveUp(error, LockWait::End::RowChanged);
    if (!rowHeld(error) && !changed)
        throw error;
    if (m_sinceFirstTry.elapsed() >= qint64(m_wait->seconds()) * 1000)
        m_wait->giveUp(error, LockWait::End::WaitRanOut);
    const qint64 tryLasted = m_thisTry.elapsed();
    if (tryLasted < shortestTryMilliseconds)
        QThread::msleep(unsigned(shortestTryMilliseconds - tryLasted));
    m_waited = true;
    m_wait->waiting();
    m_thisTry.restart();
}
