/*
 * Builds the allocation key of one grouped DESDIS row. columnsOf resolves the eight column
 * positions once from a cursor, and of then reads each row through them. A null column is stored
 * as an empty optional, so operator< puts a null before any text and a null matches only null,
 * while text and display show it as empty.
 */
#include "AllocationKey.h"

#include "pad/PadRow.h"

#include <QStringList>

namespace {
// This order is the key order: the widths in BalDespFile and the comparison of keys both follow
// it.
const char16_t *const columnNames[AllocationKey::size]
        = {u"ORGAO",    u"UNIDADE",  u"FUNCAO", u"SUBFUNCAO",
           u"PROGRAMA", u"PROJATIV", u"CATEC",  u"FONTE"};
} // namespace

AllocationKey::Columns AllocationKey::columnsOf(const PadRow &cursor)
{
    Columns columns {};
    for (int i = 0; i < size; ++i)
        columns[i] = cursor.column(columnNames[i]);
    return columns;
}

AllocationKey AllocationKey::of(const PadRow &row, const Columns &columns)
{
    AllocationKey key;
    for (int i = 0; i < size; ++i) {
        // Read even when null: the row's writer then leaves the key's line out and reports it.
        const QString text = row.text(columns[i]);
        if (!row.isNull(columns[i]))
            key.m_values[i] = text;
    }
    return key;
}

QString AllocationKey::columnName(int index)
{
    return QString::fromUtf16(columnNames[index]);
}

QString AllocationKey::text(int index) const
{
    return m_values.at(index).value_or(QString());
}

QString AllocationKey::display() const
{
    QStringList texts;
    for (int i = 0; i < size; ++i)
        texts.append(text(i));
    return texts.join(u' ');
}
