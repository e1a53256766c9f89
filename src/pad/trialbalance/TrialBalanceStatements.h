#pragma once

#include "LevelSums.h"
#include "TrialBalanceKind.h"

#include "platform/db/NamedStatement.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

struct PadRun;

// The statements of a trial balance for a run: the journal summed per chart position, which
// gives the balances of the synthetic accounts (LevelSums); per level of the chart the
// synthetic accounts; then the analytic accounts with journal lines per budget unit, surplus
// indicator and resource, each with its opening balance split into debit and credit, the
// year's debits and credits and its closing balance split the same way (a split balance is
// never negative). Dates are bound; the entity filter goes on the journal line's entity. Rows
// come in account, unit, indicator and resource order.
class TrialBalanceStatements
{
public:
    TrialBalanceStatements(const PadRun &run, const TrialBalanceKind &kind);

    // The opening debits and credits (kinds up to 1, any date), the year's debits and credits
    // (from the first of January to the end, kinds above 1) and the closing debits and credits
    // (up to the end) per account, with the account's N1 to N10, of the kinds up to the kind's
    // last only, of the lines with a debit, a credit and a date. The end is the period's, or the
    // year's last day for a kind that takes it.
    NamedStatement journalSums() const;
    // The synthetic accounts of level 1 to 10: each its own code at that level and different
    // from its code at the level above.
    NamedStatement synthetic(int level) const;
    NamedStatement analytic() const;
    // Why the sums leave a journal line out, in the order the lines are reported.
    enum class JournalGap {
        // The account of a line the sums would read is not in the chart: reported once per
        // entity and account.
        AccountWithoutChart = 1,
        // A debit, credit, date, account or kind of entry is null.
        NullValue,
        // The resource of an account that takes one is empty.
        WithoutResource,
    };
    // The journal lines the sums leave out, read in one pass over the journal: GAP (a
    // JournalGap), ROW_KEY and MISSING (PadRegisterGaps columns), one row per line and gap. The
    // rows come per gap, the accounts without chart by account and entity (a row per line: the
    // reader keeps one of those alike), the others by line.
    NamedStatement journalLineGaps() const;
    // The chart accounts whose type or code at a level is null, of those the synthetic levels
    // list or that the journal lines the sums read carry: the account has no line or its amounts
    // miss a level's totals (PadRegisterGaps columns).
    NamedStatement chartAccountsWithNullColumns() const;
    // The accounts of a type other than analytic that carry journal lines the sums read: their
    // amounts are in the synthetic totals above them, but in no analytic line (column BALCO).
    NamedStatement syntheticAccountsWithLines() const;
    // The journal sums, the ten levels, then the analytic accounts.
    std::vector<NamedStatement> all() const;

private:
    QString journalTotals(const QString &keys, int keyCount) const;
    QStringList resourceSources() const;
    QString resourceColumn(QStringView alias) const;
    QString resourceKnown(QStringView alias) const;
    QString takesResource(QStringView alias) const;
    QString entriesUpTo(QStringView alias) const;
    QString journalLines(const QString &orAlso, const QString &orKind = QString()) const;
    QString kindsAndDates(const QString &orAlso, const QString &orKind = QString()) const;
    QString lineWithoutChart() const;
    QString lineWithNullValue() const;
    QString lineWithoutResource() const;
    NamedStatement journalCheck(const QString &sql) const;

    const PadRun &m_run;
    const TrialBalanceKind &m_kind;
    QDate m_firstDay;
};
