/*
 * Reads rows of per-account sums once and adds each row into one map per chart level, keyed by the
 * row's code at that level. The of method looks up a level and code afterwards.
 */
#include "ChartLevelTotals.h"

#include "pad/PadRow.h"
#include "platform/db/NamedStatement.h"
#include "platform/db/RowCursor.h"

namespace {

qint64 centsOf(const RowCursor &row, int column)
{
    // A null sum counts as zero. Other values are rescaled to two decimals and taken as whole
    // cents, so 12.5 becomes 1250.
    return row.isNull(column) ? 0 : row.decimal(column).rescaled(2).scaledValue();
}

} // namespace

void ChartLevelTotals::read(Connection &connection, const NamedStatement &statement,
                            const QStringList &sumColumns)
{
    RowCursor cursor(connection, statement);
    cursor.open();
    std::array<int, levelCount> levels {};
    // Column indexes are looked up once, before the rows are read.
    for (int level = 1; level <= levelCount; ++level)
        levels[level - 1] = cursor.column(QStringLiteral("N%1").arg(level));
    std::vector<int> sums;
    for (const QString &name : sumColumns)
        sums.push_back(cursor.column(name));
    // Keyed by the level codes as the writers read them, so their lookups find them.
    const PadRow levelCodes(cursor);
    Sums row(sums.size());
    while (cursor.next()) {
        for (std::size_t i = 0; i < sums.size(); ++i)
            row[i] = centsOf(cursor, sums[i]);
        for (int level = 0; level < levelCount; ++level) {
            if (cursor.isNull(levels[level]))
                continue;
            Sums &total = m_sums[level][levelCodes.text(levels[level])];
            // A new code's sums start empty and are sized to the column count here. An existing
            // code keeps its size, because every row has one value per sum column.
            total.resize(row.size());
            for (std::size_t i = 0; i < row.size(); ++i)
                total[i] += row[i];
        }
    }
}

const ChartLevelTotals::Sums *ChartLevelTotals::of(int level, const QString &code) const
{
    // level is 1-based and the array 0-based, and at throws for a level outside 1 to 10.
    const std::map<QString, Sums> &codes = m_sums.at(level - 1);
    const auto found = codes.find(code);
    return found == codes.end() ? nullptr : &found->second;
}
