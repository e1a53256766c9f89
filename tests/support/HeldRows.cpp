/*
 * Holds rows locked on a connection of their own and watches, through the engine's monitoring
 * tables, for another attachment's write waiting on them. A HeldRows opens its transaction and
 * runs its update at construction, so the locks exist from then on; waitForAWaitingWrite polls
 * from the caller's thread on the caller's connection, while a WaitingWriteWatch polls from its
 * own thread until it is destroyed or WaitBound passes.
 */
#include "HeldRows.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QThread>

HeldRows::HeldRows(const ConnectionParameters &parameters, const QString &update)
    : m_connection(parameters)
{
    // The transaction must be open before the update, or the update would commit on its own and
    // hold nothing.
    m_connection.startTransaction(TransactionOptions());
    Query(m_connection, update).execute();
}

HeldRows::~HeldRows()
{
    try {
        // A destructor must not throw, so a failed rollback only warns; after commit() this does
        // nothing.
        rollback();
    } catch (const DatabaseError &error) {
        qWarning() << "The held rows were not rolled back:" << error.message();
    }
}

void HeldRows::commit()
{
    // The check lets commit() and rollback() be called in any order and more than once.
    if (m_connection.inTransaction())
        m_connection.commit();
}

void HeldRows::rollback()
{
    if (m_connection.inTransaction())
        m_connection.rollback();
}

namespace {

// Each query runs in a transaction of its own, so that each reads a fresh snapshot of the
// monitoring tables.
bool aWriteWaits(Connection &monitor, const QString &verb, const QString &table)
{
    Query query(monitor, QStringLiteral("select count(*) from MON$STATEMENTS "
                                        "where MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                        "and MON$STATE = 1 and MON$SQL_TEXT containing ? "
                                        "and MON$SQL_TEXT containing ?"));
    query.bind(0, verb);
    query.bind(1, table);
    query.execute();
    // No row, or a count of zero, means no such write is waiting.
    const bool waiting = query.next() && query.value(0).toInt() > 0;
    query.close();
    return waiting;
}

} // namespace

bool waitForAWaitingWrite(Connection &monitor, const QString &verb, const QString &table,
                          int milliseconds)
{
    // With zero milliseconds the deadline has already passed and the result is false without a
    // query.
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        if (aWriteWaits(monitor, verb, table))
            return true;
        QThread::msleep(20);
    }
    return false;
}

WaitingWriteWatch::WaitingWriteWatch(const ConnectionParameters &parameters, const QString &table,
                                     std::function<void()> onSeen)
    : m_onSeen(std::move(onSeen))
    , m_thread([this, parameters, table] { watch(parameters, table); })
{ }

WaitingWriteWatch::~WaitingWriteWatch()
{
    // The loop checks m_stop every 10 ms, so join() waits at most one query plus that pause.
    m_stop = true;
    m_thread.join();
}

// A watch that cannot read the monitoring tables sees nothing: the test then fails on it.
void WaitingWriteWatch::watch(const ConnectionParameters &parameters, const QString &table)
{
    try {
        Connection connection(parameters);
        const QDeadlineTimer deadline(WaitBound::milliseconds);
        while (!m_stop && !deadline.hasExpired()) {
            if (aWriteWaits(connection, QStringLiteral("UPDATE"), table)) {
                // m_seen never turns back to false, and onSeen runs at every poll that sees the
                // write, not only the first.
                m_seen = true;
                if (m_onSeen)
                    m_onSeen();
            }
            QThread::msleep(10);
        }
    } catch (const DatabaseError &error) {
        qWarning() << "The watch for a waiting write failed:" << error.message();
    }
}
