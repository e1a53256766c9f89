/*
 * Collects record keys from result rows. prepare() finds the key columns once per statement, and
 * note() stores each row's key. contains() then tests keys that firstColumnsOf() builds from base
 * rows in the same "/" format.
 */
#include "PadRecordKeys.h"

#include "platform/db/RowCursor.h"

void PadRecordKeys::prepare(const RowCursor &cursor)
{
    m_positions.clear();
    QList<int> positions;
    for (const QString &name : std::as_const(m_columns)) {
        int found = -1;
        for (int column = 0; column < cursor.columnCount() && found < 0; ++column) {
            if (cursor.columnInfo(column).name.compare(name, Qt::CaseInsensitive) == 0)
                found = column;
        }
        // If one key column is absent, m_positions stays empty, so note() adds nothing for this
        // statement.
        if (found < 0)
            return;
        positions << found;
    }
    m_positions = positions;
}

void PadRecordKeys::note(const RowCursor &row)
{
    if (!m_positions.isEmpty())
        m_seen.insert(keyOf(row, m_positions));
}

// The base statement must list its key columns first and in the same order, so that "12/3" built
// here equals the key noted from a writer row.
QString PadRecordKeys::firstColumnsOf(const RowCursor &row, int count)
{
    QList<int> positions;
    for (int column = 0; column < count; ++column)
        positions << column;
    return keyOf(row, positions);
}

QString PadRecordKeys::keyOf(const RowCursor &row, const QList<int> &positions)
{
    QStringList values;
    // A null reads as empty without being noted as a null the line read.
    for (const int column : positions)
        values << (row.isNull(column) ? QString() : row.text(column).trimmed());
    return values.join(u'/');
}
