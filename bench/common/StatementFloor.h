#pragma once

#include "RunClock.h"

class Connection;
class RunInterruption;
struct NamedStatement;

// The floor of a writer: the seconds its statement takes fetched row by row through the row
// cursor, with nothing formatted or written. Given an interruption, raises ExportRunStopped at
// the first row after a signal.
class StatementFloor
{
public:
    static RunClock::Seconds seconds(Connection &connection, const NamedStatement &statement,
                                     const RunInterruption *interruption = nullptr);
};
