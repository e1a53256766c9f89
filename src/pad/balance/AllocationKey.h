#pragma once

#include <QString>

#include <array>
#include <optional>

class PadRow;

// The budget allocation key of the expenditure balance: organ, unit, function, subfunction,
// programme, project or activity, element (CATEC) and resource (FONTE), as a grouped row of
// DESDIS carries them. A null column is kept apart from an empty text, so that a null matches
// only null, as GROUP BY groups it.
class AllocationKey
{
public:
    static constexpr int size = 8;
    // The positions of the key columns in a statement's result, in key order.
    using Columns = std::array<int, size>;

    // Resolves the columns ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONTE.
    static Columns columnsOf(const PadRow &cursor);
    // The key of the cursor's row.
    static AllocationKey of(const PadRow &row, const Columns &columns);

    // The name of the key column at index.
    static QString columnName(int index);

    // The text of the key column at index, empty when null.
    QString text(int index) const;
    // The key's columns joined by blanks, for the error log.
    QString display() const;

    friend bool operator<(const AllocationKey &left, const AllocationKey &right)
    {
        return left.m_values < right.m_values;
    }

private:
    std::array<std::optional<QString>, size> m_values;
};
