/*
 * Times one statement from opening its cursor to fetching the last row. The rows are discarded,
 * and the wall-clock time is returned in seconds.
 */
#include "StatementFloor.h"

#include "platform/db/NamedStatement.h"
#include "platform/db/RowCursor.h"

#include <QElapsedTimer>

double StatementFloor::seconds(Connection &connection, const NamedStatement &statement)
{
    QElapsedTimer timer;
    timer.start();
    RowCursor cursor(connection, statement);
    cursor.open();
    while (cursor.next()) { }
    return timer.nsecsElapsed() / 1e9;
}
