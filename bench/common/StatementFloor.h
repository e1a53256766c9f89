#pragma once

#include "RunClock.h"

class Connection;
struct NamedStatement;

// The floor of a writer: the seconds its statement takes fetched row by row through the row
// cursor, with nothing formatted or written.
class StatementFloor
{
public:
    static RunClock::Seconds seconds(Connection &connection, const NamedStatement &statement);
};
