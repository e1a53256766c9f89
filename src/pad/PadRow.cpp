#include "PadRow.h"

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
    return m_cursor.text(column);
}

QString PadRow::textWithoutLineBreaks(int column) const
{
    return m_cursor.textWithoutLineBreaks(column);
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
