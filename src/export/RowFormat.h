#pragma once

#include <QString>

class RowCursor;

// How the rows of one statement become the lines of an export file: column positions are
// resolved once a file, then each row is formatted into a line buffer that keeps its capacity
// between rows.
class RowFormat
{
public:
    virtual ~RowFormat() = default;

    // Resolves the columns the lines read, before the first row.
    virtual void prepare(const RowCursor &cursor) = 0;
    // Whether the cursor's row gets a line; by default every row does.
    virtual bool accepts(const RowCursor & /*row*/) const { return true; }
    // Appends the line of the cursor's row, without line end, to the empty line.
    virtual void format(const RowCursor &row, QString &line) = 0;
};
