/*
 * Measures the wall and CPU seconds to open one statement and fetch every row, discarding the
 * rows. A signal seen between rows stops the run with ExportRunStopped.
 */
#include "StatementFloor.h"

#include "RunInterruption.h"

#include "export/ExportRunStopped.h"

#include "platform/db/NamedStatement.h"
#include "platform/db/RowCursor.h"

RunClock::Seconds StatementFloor::seconds(Connection &connection, const NamedStatement &statement,
                                          const RunInterruption *interruption)
{
    RunClock clock;
    clock.start();
    RowCursor cursor(connection, statement);
    cursor.open();
    while (cursor.next()) {
        if (interruption && interruption->arrived())
            throw ExportRunStopped();
    }
    return clock.elapsed();
}
