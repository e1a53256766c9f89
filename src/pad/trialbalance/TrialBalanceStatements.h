#pragma once

#include "TrialBalanceKind.h"

#include "platform/db/NamedStatement.h"

#include <QDate>
#include <QString>

#include <vector>

struct PadRun;

// The statements of a trial balance for a run: per level of the chart the synthetic accounts
// with the balances of the journal lines below them, then the analytic accounts with journal
// lines per budget unit, surplus indicator and resource. Each row holds the opening balance
// split into debit and credit, the year's debits and credits and the closing balance split the
// same way; a split balance is never negative. Dates are bound; the entity filter goes on the
// journal line's entity. Rows come in account, unit, indicator and resource order.
class TrialBalanceStatements
{
public:
    static constexpr int levelCount = 10;

    TrialBalanceStatements(const PadRun &run, const TrialBalanceKind &kind);

    // The synthetic accounts of level 1 to 10: each its own code at that level and different
    // from its code at the level above.
    NamedStatement synthetic(int level) const;
    NamedStatement analytic() const;
    // The ten levels, then the analytic accounts.
    std::vector<NamedStatement> all() const;

private:
    QString journalSum(int level, const QString &value, const QString &conditions) const;
    QString analyticSelect(const QString &amounts, const QString &conditions) const;
    QString resourceColumn() const;
    QString entriesUpTo(QStringView alias) const;

    const PadRun &m_run;
    const TrialBalanceKind &m_kind;
    QDate m_firstDay;
};
