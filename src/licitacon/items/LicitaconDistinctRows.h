#pragma once

#include <QList>
#include <QSet>
#include <QString>

class RowCursor;

// Counts the rows of a statement that differ in some of its columns, as the engine's DISTINCT
// tells them apart: nulls equal one another and no value, texts compare without their trailing
// blanks. LOTE and ITEM count their records so from the rows they read, instead of running
// their statement a second time for the count.
class LicitaconDistinctRows
{
public:
    // The columns that tell the rows apart.
    void setColumns(QList<int> columns) { m_columns = std::move(columns); }
    // Counts the cursor's row unless a row with the same values came before.
    void add(const RowCursor &row);
    qint64 count() const { return m_keys.size(); }

private:
    QList<int> m_columns;
    QSet<QString> m_keys;
};
