#pragma once

#include <mutex>
#include <vector>

class Connection;

// The connections whose running statement or lock wait a signal ends at once, so that whatever
// runs on them (a PAD or LicitaCon run, a report's query) stops within a second instead of at its
// next pause. cancelAll() is called from the signal's watcher thread; the connections must live
// until forget().
class StatementCancellation
{
public:
    void cancelOn(std::vector<Connection *> connections);
    void forget();
    void cancelAll();
    // The connections through a server are closed on this side without waiting for the server:
    // for a server that does not answer even the cancellation.
    void abandonAll();

private:
    std::mutex m_mutex;
    std::vector<Connection *> m_connections;
};
