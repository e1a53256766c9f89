#include "platform/db/PendingAttach.h"

#include "platform/db/ServerLinks.h"

#include <algorithm>

PendingAttach::PendingAttach()
    : m_linksBefore(ServerLinks::open())
{ }

void PendingAttach::giveUp()
{
    const std::lock_guard lock(m_mutex);
    m_givenUp = true;
    for (const int link : ServerLinks::open()) {
        if (std::find(m_linksBefore.begin(), m_linksBefore.end(), link) == m_linksBefore.end())
            ServerLinks::shutDown(link);
    }
}
