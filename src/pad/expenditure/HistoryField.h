#pragma once

#include <QString>

class RowCursor;

// The history (the PRODU text blob) of an expenditure file's line, read without a blob exchange
// per row: the statement returns the blob's first prefixWidth characters as text beside the blob
// itself, whose id travels with the row. The field is decided by that text when the history is
// shorter than the prefix, or when the prefix's cleaned text already fills the field (cleaning
// works from left to right, so what follows the prefix cannot change those characters). Only
// a history at least as long as the prefix whose first characters are mostly removed by the
// cleaning is read whole, from its blob.
class HistoryField
{
public:
    static constexpr int prefixWidth = 4000;

    // The select-list item that returns the first characters of the history blob expression
    // as text, named PRODU_INICIO.
    static QString prefixColumn(const QString &blobExpression);
    // Selects the rows of `select`, whose history blob column is PRODU, with its prefix column
    // after them, in the order of `orderBy` (which names the columns of `select`). The prefix is
    // taken after select's DISTINCT or GROUP BY and outside the sort, so it neither changes the
    // rows nor widens what the engine sorts.
    static QString selectWithPrefix(const QString &select, const QString &orderBy);

    // Resolves the columns PRODU and PRODU_INICIO.
    void prepare(const RowCursor &cursor);
    // The 400-character history field of the cursor's row.
    QString field(const RowCursor &row) const;

private:
    int m_blob = -1;
    int m_prefix = -1;
};
