#pragma once

#include <QString>

class PadRow;

// How the rows of a PAD statement become fixed-width detail lines. A writer reads each row as a
// PadRow, whose texts come cleaned.
class PadRowFormat
{
public:
    virtual ~PadRowFormat() = default;

    // Resolves the columns the lines read, before the first row.
    virtual void prepare(const PadRow &row) = 0;
    // Whether the row gets a line; by default every row does.
    virtual bool accepts(const PadRow & /*row*/) const { return true; }
    // Appends the line of the row, without line end, to the empty line.
    virtual void format(const PadRow &row, QString &line) = 0;
};
