#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <utility>

class PadLineReader;

// One account and unit of the previous year's trial balance with closing: the six amounts
// summed over the lines of BVER_ENC.TXT, the title, type, level and indicators of the first
// line that had an amount.
struct BverEncRow
{
    enum Amount { OpeningDebit, OpeningCredit, Debits, Credits, ClosingDebit, ClosingCredit };

    QString account;
    QString unit;
    std::array<Decimal, 6> amounts {};
    QString title;
    QString type;
    QString level;
    QString takesEntries;
    QString nature;
    QString surplus;
};

// The detail lines of BVER_ENC.TXT summed per account and unit, in order of account and unit.
// A line whose six amounts are zero adds no row.
class BverEncTotals
{
public:
    using Key = std::pair<QString, QString>;

    // Reads the reader's detail lines (the reader refuses a line of another width); false at
    // the first line whose amounts are not whole cents (the reader's lineNumber() then names
    // it).
    bool read(PadLineReader &reader);

    const std::map<Key, BverEncRow> &rows() const { return m_rows; }

    // The fields of one line; nullopt when an amount is not whole cents.
    static std::optional<BverEncRow> parse(const QString &line);
    // The width of a detail line of BVER_ENC.TXT.
    static constexpr int lineWidth = 261;

private:
    std::map<Key, BverEncRow> m_rows;
};
