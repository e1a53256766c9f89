#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class RowCursor;

// The record keys of the rows a file's statements hand its writer, whether their lines were
// written or left out: the values of the key columns (PadRecordKey), trimmed and joined by "/".
// A statement without every key column adds none.
class PadRecordKeys
{
public:
    void setColumns(const QStringList &columns) { m_columns = columns; }

    // Finds the key columns in the statement's result.
    void prepare(const RowCursor &cursor);
    // Keeps the key of the current row.
    void note(const RowCursor &row);

    bool contains(const QString &key) const { return m_seen.contains(key); }
    // The key of the current row of a cursor whose first count columns make it.
    static QString firstColumnsOf(const RowCursor &row, int count);

private:
    static QString keyOf(const RowCursor &row, const QList<int> &positions);

    QStringList m_columns;
    QList<int> m_positions;
    QSet<QString> m_seen;
};
