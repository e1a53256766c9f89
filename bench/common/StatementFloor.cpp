#include "StatementFloor.h"

#include "platform/db/NamedStatement.h"
#include "platform/db/RowCursor.h"

RunClock::Seconds StatementFloor::seconds(Connection &connection, const NamedStatement &statement)
{
    RunClock clock;
    clock.start();
    RowCursor cursor(connection, statement);
    cursor.open();
    while (cursor.next()) { }
    return clock.elapsed();
}
