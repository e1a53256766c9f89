#pragma once

#include "pad/ChartLevelTotals.h"

#include "platform/db/Decimal.h"

#include <QString>

class Connection;
struct NamedStatement;

// The six balances of a trial-balance line: the opening balance split into a debit and a credit
// side, the debits and credits of the year, and the closing balance split the same way.
struct TrialBalanceAmounts
{
    Decimal anteriorDevedor, anteriorCredor, debito, credito, atualDevedor, atualCredor;
};

// The journal sums of the synthetic accounts: read once from the journal summed per account
// with the account's codes at the ten levels, then added up per level and code
// (ChartLevelTotals), and given as the trial-balance amounts of an account of a level.
class LevelSums
{
public:
    static constexpr int levelCount = ChartLevelTotals::levelCount;

    // Reads the statement's rows: N1 to N10 and the sums ABERTURA_DEBITO, ABERTURA_CREDITO,
    // DEBITO, CREDITO, ATUAL_DEBITO, ATUAL_CREDITO (a null sum counts as zero).
    void read(Connection &connection, const NamedStatement &statement);
    // The line amounts of the account of the level with the code: an opening or closing
    // balance is on the debit side when the debits exceed the credits, else on the credit side.
    // Zero for a code without journal lines.
    TrialBalanceAmounts of(int level, const QString &code) const;

private:
    ChartLevelTotals m_totals;
};
