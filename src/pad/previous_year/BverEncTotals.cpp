/*
 * Parses each fixed-width detail line of BVER_ENC.TXT into a BverEncRow and folds it into a map
 * keyed by account and unit, so rows come out sorted by that pair.
 */
#include "BverEncTotals.h"

#include "PadLineReader.h"

namespace {

bool isZero(const BverEncRow &row)
{
    for (const Decimal &amount : row.amounts) {
        if (amount != Decimal())
            return false;
    }
    return true;
}

Decimal sum(const Decimal &left, const Decimal &right)
{
    // Both sides are taken as whole cents and added as integers: 1.50 plus 2.25 gives 150 + 225 =
    // 375 cents, that is 3.75.
    return Decimal(left.rescaled(2).scaledValue() + right.rescaled(2).scaledValue(), 2);
}

} // namespace

bool BverEncTotals::read(PadLineReader &reader)
{
    while (const std::optional<QString> source = reader.nextDetail()) {
        const std::optional<BverEncRow> line = parse(*source);
        if (!line)
            return false;
        const Key key {line->account, line->unit};
        const auto found = m_rows.find(key);
        if (found == m_rows.end()) {
            // A first line whose six amounts are zero adds nothing; a later non-zero line of the
            // same key then creates the row and supplies its texts.
            if (!isZero(*line))
                m_rows.emplace(key, *line);
            continue;
        }
        // Lines after the first only add their amounts; their title and indicators are ignored.
        for (std::size_t amount = 0; amount < line->amounts.size(); ++amount)
            found->second.amounts.at(amount)
                    = sum(found->second.amounts.at(amount), line->amounts.at(amount));
    }
    return true;
}

std::optional<BverEncRow> BverEncTotals::parse(const QString &line)
{
    const QStringView text(line);
    BverEncRow row;
    row.account = text.mid(0, 20).toString();
    row.unit = text.mid(20, 4).toString();
    for (int amount = 0; amount < int(row.amounts.size()); ++amount) {
        const std::optional<Decimal> value
                = PadLineReader::amount(PadLineReader::field(text, 25 + 13 * amount, 13));
        if (!value)
            return std::nullopt;
        row.amounts.at(amount) = *value;
    }
    row.title = text.mid(102, 148).toString();
    row.type = text.mid(250, 1).toString();
    row.level = text.mid(251, 2).toString();
    row.takesEntries = text.mid(254, 1).toString();
    row.nature = text.mid(255, 1).toString();
    row.surplus = text.mid(256, 1).toString();
    return row;
}
