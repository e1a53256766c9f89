#include "RunLock.h"

int RunLock::s_holders = 0;

RunLock::RunLock()
{
    ++s_holders;
}

RunLock::~RunLock()
{
    --s_holders;
}
