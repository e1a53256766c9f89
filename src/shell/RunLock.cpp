#include "RunLock.h"

#include <algorithm>

std::vector<RunLock *> RunLock::s_holders;
std::atomic<int> RunLock::s_heldCount {0};

RunLock::RunLock(std::function<void()> stop)
    : m_stop(std::move(stop))
{
    s_holders.push_back(this);
    ++s_heldCount;
}

RunLock::~RunLock()
{
    std::erase(s_holders, this);
    --s_heldCount;
}

void RunLock::requestStop()
{
    for (RunLock *holder : std::vector<RunLock *>(s_holders)) {
        if (holder->m_stop)
            holder->m_stop();
    }
}
