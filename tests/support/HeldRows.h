#pragma once

#include "WaitBound.h"

#include "platform/db/Connection.h"

#include <QString>

#include <atomic>
#include <functional>
#include <thread>

// A colleague's open edit at another workstation: on a connection of its own, an update of the
// rows left in an open transaction, so that the rows stay held until commit() or rollback().
// The end of the object rolls back what is still open.
class HeldRows
{
public:
    HeldRows(const ConnectionParameters &parameters, const QString &update);
    ~HeldRows();
    HeldRows(const HeldRows &) = delete;
    HeldRows &operator=(const HeldRows &) = delete;

    void commit();
    void rollback();
    // Ends the edit one way or the other, as a test's case says.
    void end(bool commits) { commits ? commit() : rollback(); }

private:
    Connection m_connection;
};

// True once a running statement of another attachment writes the table with the verb (UPDATE,
// DELETE), as the monitoring tables read on the connection show it: a write that waits for rows
// another transaction holds. False when none is seen within the milliseconds.
bool waitForAWaitingWrite(Connection &monitor, const QString &verb, const QString &table,
                          int milliseconds = WaitBound::milliseconds);

// Watches, from a thread and a connection of its own, for a running statement of another
// attachment that updates the table: a write that waits for rows another transaction holds.
// The watch goes on until the object ends; whenever it sees such a statement, seen() turns true
// and onSeen (when given) runs in the watching thread.
class WaitingWriteWatch
{
public:
    WaitingWriteWatch(const ConnectionParameters &parameters, const QString &table,
                      std::function<void()> onSeen = {});
    ~WaitingWriteWatch();
    WaitingWriteWatch(const WaitingWriteWatch &) = delete;
    WaitingWriteWatch &operator=(const WaitingWriteWatch &) = delete;

    bool seen() const { return m_seen; }

private:
    void watch(const ConnectionParameters &parameters, const QString &table);

    std::function<void()> m_onSeen;
    std::atomic<bool> m_seen {false};
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};
