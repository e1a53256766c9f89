/*
 * Builds the query that sums the journal's debits and credits per account, and the fixed-column
 * layout that finds an account and its amount in a written line. of() reads lines with a control
 * number and an entry kind from 2 to 34, dated up to the period's end or undated, grouped by
 * BALCO. layout() tells where the account key and the two totals sit in each line.
 */
#include "JournalSourceTotals.h"

#include "pad/PadRun.h"

namespace {

constexpr int accountWidth = 20;
constexpr int amountStart = 73;
constexpr int amountWidth = 17;
// 73 + 17 = 90: the side character comes right after the 17-digit amount.
constexpr int sideAt = amountStart + amountWidth;

// The sum of the column over the group, null when a line of the group has it empty.
QString totalOf(const QString &column)
{
    // COUNT(*) counts every line of the group, while COUNT(column) skips nulls, so the CASE has no
    // match and gives null whenever a line lacks the value. For example, 3 lines with one empty
    // debit give 3 ≠ 2, so the debit is null.
    return QStringLiteral("CASE WHEN COUNT(*) = COUNT(%1) THEN COALESCE(SUM(%1), 0) END")
            .arg(column);
}

} // namespace

PadSourceTotals JournalSourceTotals::of(const PadRun &run)
{
    const QString sql
            = QStringLiteral("SELECT A.BALCO, ") + totalOf(QStringLiteral("A.DEBIT"))
              + QStringLiteral(", ") + totalOf(QStringLiteral("A.CREDI"))
              + QStringLiteral(" FROM CONDIA_TCE A ") + run.entity.joinOn(QStringLiteral("A.UG"))
              + QStringLiteral("WHERE A.SEQ_SAGRES IS NOT NULL AND A.IE >= 2 AND "
                               "A.IE <= 34 AND (A.DATAE + 0 <= :DTFIM OR A.DATAE IS "
                               "NULL)")
              + run.entity.filterOn(QStringLiteral("A.UG")) + QStringLiteral(" GROUP BY A.BALCO");
    // DTFIM is bound to the run's end. The totals are named in the order the SELECT lists them:
    // débito first, crédito second.
    return {{sql, {{QStringLiteral("DTFIM"), Value(run.end)}}},
            QStringLiteral("CONTA"),
            {QStringLiteral("débito"), QStringLiteral("crédito")}};
}

PadAmountLayout JournalSourceTotals::layout()
{
    // Both fields read the same 17 characters at 73, and the character at 90 tells them apart. A
    // 'D' line is compared with total 0 (the debit), and a 'C' line with total 1 (the credit).
    return {.keyStart = 0,
            .keyWidth = accountWidth,
            .fields = {{.total = 0,
                        .start = amountStart,
                        .width = amountWidth,
                        .sideAt = sideAt,
                        .side = u'D'},
                       {.total = 1,
                        .start = amountStart,
                        .width = amountWidth,
                        .sideAt = sideAt,
                        .side = u'C'}}};
}
