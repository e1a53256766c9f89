#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <vector>

class Connection;
struct NamedStatement;

// Journal sums added up per level and code of the chart: read once from rows of sums per account
// that carry the account's codes at the ten levels (N1 to N10), each row added to its code at
// every level, so that a synthetic account of level k has the sums of every account whose code
// at level k is its own. One entry per level and code is all that is held in memory.
class ChartLevelTotals
{
public:
    static constexpr int levelCount = 10;
    // A code's sums in cents, in the order of the columns read.
    using Sums = std::vector<qint64>;

    // Reads the statement's rows: N1 to N10 and the sum columns named (a null sum counts as
    // zero, a null code is no code).
    void read(Connection &connection, const NamedStatement &statement,
              const QStringList &sumColumns);
    // The sums of the level's code; nullptr for a code without journal lines.
    const Sums *of(int level, const QString &code) const;

private:
    std::array<std::map<QString, Sums>, levelCount> m_sums;
};
