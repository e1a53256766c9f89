/*
 * Turns the summed opening, period and closing columns of each chart level and code into
 * trial-balance amounts, netting each balance onto one side.
 */
#include "LevelSums.h"

namespace {

Decimal money(qint64 cents)
{
    return Decimal(cents, 2);
}

} // namespace

void LevelSums::read(Connection &connection, const NamedStatement &statement)
{
    // of() reads the sums by position, so this column order fixes which index is which.
    m_totals.read(connection, statement,
                  {QStringLiteral("ABERTURA_DEBITO"), QStringLiteral("ABERTURA_CREDITO"),
                   QStringLiteral("DEBITO"), QStringLiteral("CREDITO"),
                   QStringLiteral("ATUAL_DEBITO"), QStringLiteral("ATUAL_CREDITO")});
}

TrialBalanceAmounts LevelSums::of(int level, const QString &code) const
{
    const ChartLevelTotals::Sums *sums = m_totals.of(level, code);
    if (!sums)
        return {};
    const ChartLevelTotals::Sums &s = *sums;
    // Debits 500 and credits 200 leave 300 on the debit side and 0 on the credit side; equal sums
    // leave 0 on both.
    const auto debitSide = [](qint64 debits, qint64 credits) {
        return money(debits > credits ? debits - credits : 0);
    };
    const auto creditSide = [](qint64 debits, qint64 credits) {
        return money(debits > credits ? 0 : credits - debits);
    };
    // The period's debits and credits are kept as they are; only the opening and closing balances
    // are netted.
    return {debitSide(s[0], s[1]), creditSide(s[0], s[1]), money(s[2]),
            money(s[3]),           debitSide(s[4], s[5]),  creditSide(s[4], s[5])};
}
