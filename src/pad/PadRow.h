#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringView>

class PadNullReads;
class RowCursor;

// The current row of a PAD statement as a writer reads it. Every text comes on one line (the
// cursor's text), so no text of the database reaches a PAD line with a line break in it,
// whatever field it goes to; the writers see no other view of the row.
// A typed read of a null column is noted for the row (when the frame gives it a PadNullReads),
// unless the writer resolved the column with optionalColumn(): the frame then leaves the row's
// line out and reports the record and the column, so that no null becomes a zero, a blank or an
// invalid date in silence. isNull() is not a read.
class PadRow
{
public:
    explicit PadRow(const RowCursor &cursor, PadNullReads *nullReads = nullptr)
        : m_cursor(cursor)
        , m_nullReads(nullReads)
    { }

    int column(QStringView name) const;
    // A column whose null the layout writes as its empty value (a tender number of a commitment
    // without tender, a history): its null reads are not noted.
    int optionalColumn(QStringView name) const;
    // The same for a column addressed by position.
    void allowNull(int column) const;
    bool isNull(int column) const;
    // The column as a finding names it: "TABLE.COLUMN" for a column read from a table, else
    // its name in the statement.
    QString columnName(int column) const;
    // The column's name in the statement (its alias).
    QString statementName(int column) const;
    // "NAME: value" of the row's first columns, as a record without a name of its own is named.
    QString leadingColumns(int count) const;

    // The column's text, each run of control characters as one blank.
    QString text(int column) const;
    // The column's text with its line breaks removed, the other control characters as text().
    QString textWithoutLineBreaks(int column) const;
    Decimal decimal(int column) const;
    QDate date(int column) const;
    qint64 integer(int column) const;

private:
    void noteNull(int column) const;

    const RowCursor &m_cursor;
    PadNullReads *m_nullReads;
};
