/*
 * Wraps a RowCursor so that each typed read of a null column is noted to an optional PadNullReads
 * before the value is returned. Name lookups and isNull() pass through unnoted.
 */
#include "PadRow.h"

#include "PadNullReads.h"

#include "platform/db/RowCursor.h"

#include <QStringList>

int PadRow::column(QStringView name) const
{
    return m_cursor.column(name);
}

int PadRow::optionalColumn(QStringView name) const
{
    const int index = m_cursor.column(name);
    allowNull(index);
    return index;
}

void PadRow::allowNull(int column) const
{
    // Without a PadNullReads nothing is tracked, and nulls read through unreported.
    if (m_nullReads)
        m_nullReads->allowNull(column);
}

bool PadRow::isNull(int column) const
{
    return m_cursor.isNull(column);
}

QString PadRow::columnName(int column) const
{
    const ColumnInfo &info = m_cursor.columnInfo(column);
    // A column whose relation or field is empty is named by its alias, e.g. "TOTAL" rather than
    // "EMPENHO.VALOR".
    if (info.relation.isEmpty() || info.field.isEmpty())
        return info.name;
    return info.relation + u'.' + info.field;
}

QString PadRow::statementName(int column) const
{
    return m_cursor.columnInfo(column).name;
}

QString PadRow::leadingColumns(int count) const
{
    QStringList parts;
    // The loop stops at the cursor's column count, so asking for more columns gives only those
    // present. Values come straight from the cursor, so a null read here is never noted.
    for (int column = 0; column < count && column < m_cursor.columnCount(); ++column)
        parts << m_cursor.columnInfo(column).name + QStringLiteral(": ")
                         + m_cursor.text(column).trimmed();
    return parts.join(QStringLiteral(", "));
}

QString PadRow::text(int column) const
{
    noteNull(column);
    return m_cursor.text(column);
}

QString PadRow::textWithoutLineBreaks(int column) const
{
    noteNull(column);
    return m_cursor.textWithoutLineBreaks(column);
}

Decimal PadRow::decimal(int column) const
{
    noteNull(column);
    return m_cursor.decimal(column);
}

QDate PadRow::date(int column) const
{
    noteNull(column);
    return m_cursor.date(column);
}

qint64 PadRow::integer(int column) const
{
    noteNull(column);
    return m_cursor.integer(column);
}

void PadRow::noteNull(int column) const
{
    // A column is noted only when the cursor reports it null; whether it was declared optional is
    // left to PadNullReads.
    if (m_nullReads && m_cursor.isNull(column))
        m_nullReads->note(column);
}
