#include "LevelSums.h"

#include "platform/db/NamedStatement.h"
#include "platform/db/RowCursor.h"

namespace {

const char16_t *const sumColumns[] = {u"ABERTURA_DEBITO", u"ABERTURA_CREDITO", u"DEBITO",
                                      u"CREDITO",         u"ATUAL_DEBITO",     u"ATUAL_CREDITO"};

Decimal money(qint64 cents)
{
    return Decimal(cents, 2);
}

qint64 centsOf(const RowCursor &row, int column)
{
    return row.isNull(column) ? 0 : row.decimal(column).rescaled(2).scaledValue();
}

} // namespace

void LevelSums::read(Connection &connection, const NamedStatement &statement)
{
    RowCursor cursor(connection, statement);
    cursor.open();
    std::array<int, levelCount> levels {};
    for (int level = 1; level <= levelCount; ++level)
        levels[level - 1] = cursor.column(QStringLiteral("N%1").arg(level));
    std::array<int, 6> sums {};
    for (int i = 0; i < 6; ++i)
        sums[i] = cursor.column(sumColumns[i]);
    while (cursor.next()) {
        Sums row {};
        for (int i = 0; i < 6; ++i)
            row[i] = centsOf(cursor, sums[i]);
        for (int level = 0; level < levelCount; ++level) {
            if (cursor.isNull(levels[level]))
                continue;
            Sums &total = m_sums[level][cursor.text(levels[level])];
            for (int i = 0; i < 6; ++i)
                total[i] += row[i];
        }
    }
}

TrialBalanceAmounts LevelSums::of(int level, const QString &code) const
{
    const std::map<QString, Sums> &codes = m_sums.at(level - 1);
    const auto found = codes.find(code);
    if (found == codes.end())
        return {};
    const Sums &s = found->second;
    const auto debitSide = [](qint64 debits, qint64 credits) {
        return money(debits > credits ? debits - credits : 0);
    };
    const auto creditSide = [](qint64 debits, qint64 credits) {
        return money(debits > credits ? 0 : credits - debits);
    };
    return {debitSide(s[0], s[1]), creditSide(s[0], s[1]), money(s[2]),
            money(s[3]),           debitSide(s[4], s[5]),  creditSide(s[4], s[5])};
}
