#pragma once

#include <QList>
#include <QSet>

// The columns of a cursor's current row that were read as null through a typed read, for a
// reader that must not take a null for an empty text or a zero. Columns declared optional, and
// reads through isNull() or value(), are not noted. Owned by the reader that watches the cursor.
class NullReads
{
public:
    // The column may be null: its null reads are not noted.
    void declareOptional(int column) { m_optional.insert(column); }
    bool isOptional(int column) const { return m_optional.contains(column); }
    // Notes the column once a row, unless it is optional.
    void note(int column)
    {
        if (!m_optional.contains(column) && !m_columns.contains(column))
            m_columns.append(column);
    }
    // The columns noted since clear(), in the order they were first read.
    const QList<int> &columns() const { return m_columns; }
    // Forgets the columns noted; the optional ones stay declared.
    void clear() { m_columns.clear(); }

private:
    QSet<int> m_optional;
    QList<int> m_columns;
};
