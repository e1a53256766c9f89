#include "PadRow.h"

#include "PadLineText.h"
#include "PadTextReads.h"

#include "platform/db/RowCursor.h"

int PadRow::column(QStringView name) const
{
    return m_cursor.column(name);
}

bool PadRow::isNull(int column) const
{
    return m_cursor.isNull(column);
}

QString PadRow::text(int column) const
{
    const QString stored = m_cursor.text(column);
    if (m_reads)
        m_reads->textRead(m_cursor.columnInfo(column), stored);
    return PadLineText::oneLine(stored);
}

Decimal PadRow::decimal(int column) const
{
    return m_cursor.decimal(column);
}

QDate PadRow::date(int column) const
{
    return m_cursor.date(column);
}

qint64 PadRow::integer(int column) const
{
    return m_cursor.integer(column);
}
