#pragma once

#include <QString>

class LineFields;
class PadRow;

// The history (the PRODU text blob) of an expenditure file's line, read without a blob exchange
// per row: the statement returns a history of up to prefixWidth characters as text beside the
// blob itself, whose id travels with the row. Only a longer history is read from its blob. The
// text is cast from the blob whole, never through SUBSTRING, whose result is a temporary blob
// the engine keeps until the transaction ends: memory would grow with every row.
class HistoryField
{
public:
    static constexpr int prefixWidth = 4000;

    // The select-list item that returns the history blob expression as text when it is at most
    // prefixWidth characters long, else null; named PRODU_INICIO.
    static QString prefixColumn(const QString &blobExpression);
    // Selects the rows of `select`, whose history blob column is PRODU, with its prefix column
    // after them, in the order of `orderBy` (which names the columns of `select`). The prefix is
    // taken after select's DISTINCT or GROUP BY and outside the sort, so it neither changes the
    // rows nor widens what the engine sorts.
    static QString selectWithPrefix(const QString &select, const QString &orderBy);

    // Resolves the columns PRODU and PRODU_INICIO.
    void prepare(const PadRow &cursor);
    // Appends the 400-character history field of the cursor's row.
    void append(const PadRow &row, LineFields &fields) const;

private:
    int m_blob = -1;
    int m_prefix = -1;
};
