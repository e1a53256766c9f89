/*
 * Builds the per-account totals that check a trial balance, and where a line carries them. of()
 * returns one grouped SQL over CONDIA_TCE with four totals, in the order Total lists them.
 * layout() maps a line's six amount fields onto those totals, giving the credit sides sign -1.
 */
#include "TrialBalanceSourceTotals.h"

#include "TrialBalanceKind.h"

#include "pad/PadRun.h"

namespace {

constexpr int balanceAccountWidth = 20;
constexpr int firstAmountAt = 24;
constexpr int balanceAmountWidth = 13;
constexpr int analyticMarkAt = 254;

// The SELECT in of() and its labels follow this order.
enum Total { Debits, Credits, Opening, Closing };

// The sum of the amount over the account's lines that meet the condition; null when one of the
// account's lines has an empty amount or date.
QString totalOf(const QString &condition, const QString &amount)
{
    // If any of the account's lines lacks a debit, credit or date, the total is null. For example,
    // with 3 lines and one empty date, COUNT(*) = 3 but COUNT(A.DATAE) = 2. When no line meets the
    // condition, COALESCE gives 0.
    return QStringLiteral("CASE WHEN COUNT(*) = COUNT(A.DEBIT) AND COUNT(*) = COUNT(A.CREDI) AND "
                          "COUNT(*) = COUNT(A.DATAE) THEN COALESCE(SUM(CASE WHEN %1 THEN %2 "
                          "END), 0) END")
            .arg(condition, amount);
}

PadAmountLayout::Field amountField(Total total, int position, int sign = 1)
{
    // Field 0 starts at 24, after the 20-character account and 4-character unit; field 5 starts at
    // 24 + 5 * 13 = 89.
    return {.total = total,
            .start = firstAmountAt + position * balanceAmountWidth,
            .width = balanceAmountWidth,
            .sign = sign};
}

} // namespace

PadSourceTotals TrialBalanceSourceTotals::of(const PadRun &run, const TrialBalanceKind &kind)
{
    // Opening takes kinds up to 1 at any date, and movement takes kinds above 1 within the year.
    // Closing takes every line up to :DTFIM, opening lines included.
    const QString opening = QStringLiteral("A.IE <= 1");
    const QString movement = QStringLiteral("A.IE > 1 AND A.DATAE >= :DTINI AND A.DATAE <= :DTFIM");
    const QString closing = QStringLiteral("A.DATAE <= :DTFIM");
    const QString net = QStringLiteral("A.DEBIT - A.CREDI");
    // Lines with an empty date are kept so that totalOf() nulls their account's totals rather than
    // dropping it.
    const QString sql
            = QStringLiteral("SELECT A.BALCO, ") + totalOf(movement, QStringLiteral("A.DEBIT"))
              + QStringLiteral(", ") + totalOf(movement, QStringLiteral("A.CREDI"))
              + QStringLiteral(", ") + totalOf(opening, net) + QStringLiteral(", ")
              + totalOf(closing, net) + QStringLiteral(" FROM CONDIA_TCE A ")
              + run.entity.joinOn(QStringLiteral("A.UG"))
              + QStringLiteral("WHERE A.IE <= %1 AND (A.IE <= 1 OR A.DATAE <= :DTFIM OR "
                               "A.DATAE IS NULL)")
                        .arg(kind.lastEntryKind)
              + run.entity.filterOn(QStringLiteral("A.UG")) + QStringLiteral(" GROUP BY A.BALCO");
    // :DTFIM is the run's end, also for the kind that runs its synthetic accounts to year-end.
    return {{sql,
             {{QStringLiteral("DTINI"), Value(QDate(run.year.toInt(), 1, 1))},
              {QStringLiteral("DTFIM"), Value(run.end)}}},
            QStringLiteral("CONTA"),
            {QStringLiteral("débito"), QStringLiteral("crédito"),
             QStringLiteral("saldo anterior (devedor menos credor)"),
             QStringLiteral("saldo atual (devedor menos credor)")}};
}

// The amounts follow the account and the unit: opening debit and credit, debits, credits,
// closing debit and credit.
PadAmountLayout TrialBalanceSourceTotals::layout()
{
    // Only lines with "S" at 254 are counted.
    return {.keyStart = 0,
            .keyWidth = balanceAccountWidth,
            .fields
            = {amountField(Opening, 0), amountField(Opening, 1, -1), amountField(Debits, 2),
               amountField(Credits, 3), amountField(Closing, 4), amountField(Closing, 5, -1)},
            .countsAt = analyticMarkAt,
            .countsChar = u'S'};
}
