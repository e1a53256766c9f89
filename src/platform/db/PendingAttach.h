#pragma once

// Internal to platform/db: an attach to a server in progress, which another thread may give up.

#include <atomic>
#include <mutex>
#include <vector>

// Knows the links to servers that were open when the attach began: the ones that appear after
// that are the attach's own. Giving the attach up shuts those down, so that the client library's
// wait for the server's answer (or for the connect) ends at once instead of at its time-out.
class PendingAttach
{
public:
    PendingAttach();

    // Safe from any thread; may be called again to shut a link the library opened since.
    void giveUp();
    bool givenUp() const { return m_givenUp.load(); }

private:
    std::vector<int> m_linksBefore;
    std::mutex m_mutex;
    std::atomic<bool> m_givenUp = false;
};
