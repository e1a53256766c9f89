#include "PadNullReads.h"

void PadNullReads::reset()
{
    m_optional.clear();
    m_read.clear();
}

void PadNullReads::allowNull(int column)
{
    if (column < 0)
        return;
    if (m_optional.size() <= size_t(column))
        m_optional.resize(size_t(column) + 1, false);
    m_optional[size_t(column)] = true;
}

bool PadNullReads::allowsNull(int column) const
{
    return column >= 0 && size_t(column) < m_optional.size() && m_optional[size_t(column)];
}

QList<int> PadNullReads::optionalColumns() const
{
    QList<int> columns;
    for (size_t column = 0; column < m_optional.size(); ++column) {
        if (m_optional[column])
            columns.append(int(column));
    }
    return columns;
}

void PadNullReads::note(int column)
{
    if (!allowsNull(column) && !m_read.contains(column))
        m_read.append(column);
}
