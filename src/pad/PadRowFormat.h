#pragma once

#include <QString>

class PadRow;

// How the rows of a PAD statement become fixed-width detail lines. A writer reads each row as a
// PadRow, whose texts come cleaned.
class PadRowFormat
{
public:
    virtual ~PadRowFormat() = default;

    // Resolves the columns the lines read, before the first row. A column whose null the
    // layout writes as its empty value is resolved with PadRow::optionalColumn().
    virtual void prepare(const PadRow &row) = 0;
    // Whether the row gets a line; by default every row does.
    virtual bool accepts(const PadRow & /*row*/) const { return true; }
    // Appends the line of the row, without line end, to the empty line.
    virtual void format(const PadRow &row, QString &line) = 0;

    // The record of the row as a finding names it (a row left out for a null it read): by
    // default the names and values of the row's first two columns.
    virtual QString recordName(const PadRow &row) const;
    // The code of the finding of a row left out for a null; empty for the file's name.
    virtual QString nullValueCode() const { return {}; }
    // What else the user may correct instead of filling in the value ("o empenho").
    virtual QString nullValueCorrection() const { return QStringLiteral("o registro"); }
};
