#include "RunLock.h"

#include <algorithm>

std::vector<RunLock *> RunLock::s_holders;
std::atomic<int> RunLock::s_heldCount {0};
bool RunLock::s_stopRequested = false;
std::function<void()> RunLock::s_cancelStatements;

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
    if (s_holders.empty())
        s_stopRequested = false;
}

void RunLock::requestStop()
{
    s_stopRequested = !s_holders.empty();
    for (RunLock *holder : std::vector<RunLock *>(s_holders)) {
        if (holder->m_stop)
            holder->m_stop();
    }
}

void RunLock::setStatementCancellation(std::function<void()> cancel)
{
    s_cancelStatements = std::move(cancel);
}

void RunLock::cancelStatements()
{
    if (!s_holders.empty() && s_cancelStatements)
        s_cancelStatements();
}
