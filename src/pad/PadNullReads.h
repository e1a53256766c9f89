#pragma once

#include <QList>

#include <vector>

// The columns of a statement that a writer read as null on the current row, leaving out those
// it declared optional (the layout has an empty value for them). The frame's row loop clears it
// before each row and leaves the row's line out when a null was read.
class PadNullReads
{
public:
    // Before the statement's first row: no column is optional yet.
    void reset();
    void allowNull(int column);
    bool allowsNull(int column) const;
    // The optional columns, in order.
    QList<int> optionalColumns() const;
    // A read of the column found null.
    void note(int column);
    // Before each row.
    void clear() { m_read.clear(); }
    // The columns noted on the current row, each once, in the order first read.
    const QList<int> &columns() const { return m_read; }

private:
    std::vector<bool> m_optional;
    QList<int> m_read;
};
