#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringView>

class RowCursor;

// The current row of a PAD statement as a writer reads it. Every text comes on one line (the
// cursor's text), so no text of the database reaches a PAD line with a line break in it,
// whatever field it goes to; the writers see no other view of the row.
class PadRow
{
public:
    explicit PadRow(const RowCursor &cursor)
        : m_cursor(cursor)
    { }

    int column(QStringView name) const;
    bool isNull(int column) const;
    // The column's text, each run of control characters as one blank.
    QString text(int column) const;
    // The column's text with its line breaks removed, the other control characters as text().
    QString textWithoutLineBreaks(int column) const;
    Decimal decimal(int column) const;
    QDate date(int column) const;
    qint64 integer(int column) const;

private:
    const RowCursor &m_cursor;
};
