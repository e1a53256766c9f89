#include "platform/db/TransactionGuard.h"

#include "platform/db/DatabaseError.h"

#include <QDebug>

#include <exception>

TransactionGuard::TransactionGuard(TransactionControl &control, const TransactionOptions &options)
    : m_control(&control)
{
    if (m_control->inTransaction())
        return;
    m_control->startTransaction(options);
    m_owesEnd = true;
}

TransactionGuard::~TransactionGuard() noexcept
{
    if (!m_owesEnd)
        return;
    try {
        m_control->rollback();
    } catch (const DatabaseError &error) {
        if (!error.isAfterBugcheck())
            qWarning() << "Rollback failed:" << error.what();
    } catch (const std::exception &error) {
        qWarning() << "Rollback failed:" << error.what();
    } catch (...) {
        qWarning() << "Rollback failed";
    }
}

TransactionGuard::TransactionGuard(TransactionGuard &&other) noexcept
    : m_control(other.m_control)
    , m_owesEnd(std::exchange(other.m_owesEnd, false))
{ }

void TransactionGuard::commit()
{
    if (!m_owesEnd)
        return;
    m_control->commit();
    m_owesEnd = false;
}

void TransactionGuard::rollback()
{
    if (!m_owesEnd)
        return;
    m_owesEnd = false;
    m_control->rollback();
}
