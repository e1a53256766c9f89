/*
 * Records, per output file, which text columns the writers read and whether their values held line
 * breaks or left room for one.
 */
#include "TextColumnReads.h"

#include "RecordingPadObserver.h"

void TextColumnReads::textRead(const ColumnInfo &column, const QString &stored)
{
    if (column.type != ColumnType::Char && column.type != ColumnType::VarChar
        && column.type != ColumnType::TextBlob)
        return;
    const QString file = m_observer.rows.isEmpty() ? QString() : m_observer.rows.last().fileName;
    // try_emplace keeps the first read's ColumnInfo, and the flags only ever turn on.
    Column &read = m_byFile[file].try_emplace(keyOf(column), Column {column}).first->second;
    if (stored.contains(u'\r') || stored.contains(u'\n'))
        read.heldLineBreak = true;
    // Trailing blanks don't count: "AB" padded to CHAR(10) has length 2 and leaves room.
    qsizetype length = stored.size();
    while (length > 0 && stored.at(length - 1) == u' ')
        --length;
    if (length > 0 && (column.type == ColumnType::TextBlob || length < column.size))
        read.leftRoom = true;
}

QString TextColumnReads::keyOf(const ColumnInfo &column)
{
    if (column.isTableColumn() && !column.relation.isEmpty())
        return column.relation + u'.' + column.field;
    return u'=' + column.name;
}
