#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringView>

class PadTextReads;
class RowCursor;

// The current row of a PAD statement as a writer reads it. Every text comes without control
// characters (PadLineText::oneLine), so no text of the database reaches a PAD line with a line
// break in it, whatever field it goes to; the writers see no other view of the row.
class PadRow
{
public:
    // reads: told of each text read, or null.
    PadRow(const RowCursor &cursor, PadTextReads *reads)
        : m_cursor(cursor)
        , m_reads(reads)
    { }

    int column(QStringView name) const;
    bool isNull(int column) const;
    // The column's text without control characters.
    QString text(int column) const;
    Decimal decimal(int column) const;
    QDate date(int column) const;
    qint64 integer(int column) const;

private:
    const RowCursor &m_cursor;
    PadTextReads *m_reads;
};
