/*
 * Pulls one statement's rows through a forward cursor and formats each accepted row into the
 * caller's buffer for the sink.
 */
#include "RowStream.h"

#include "RowFormat.h"

#include "platform/db/RowCursor.h"

bool RowStream::write(Connection &connection, const NamedStatement &statement, RowFormat &format,
                      QString &lineBuffer, const LineSink &writeLine)
{
    RowCursor cursor(connection, statement);
    cursor.open();
    format.prepare(cursor);
    bool hadRows = false;
    while (cursor.next()) {
        hadRows = true;
        // hadRows is set before the filter, so rows that are all rejected still return true.
        if (!format.accepts(cursor))
            continue;
        // truncate(0) empties the line but keeps its capacity, as format expects an empty line.
        lineBuffer.truncate(0);
        format.format(cursor, lineBuffer);
        writeLine(lineBuffer);
    }
    return hadRows;
}
