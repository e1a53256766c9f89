#pragma once

#include "LevelSums.h"
#include "TrialBalanceKind.h"
#include "TrialBalanceStatements.h"

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

#include <vector>

class Connection;
struct PadRun;

// A trial balance, BAL_VER or BVER_ENC: one 261-character line per synthetic account of the
// chart, level by level, then per analytic account, budget unit, surplus indicator and resource
// (TrialBalanceStatements), each written as its row arrives. The synthetic accounts' balances
// come from the journal sums read first (LevelSums). The file counts as written also without a
// line. An amount or code that does not fit its field is cut and reported. A journal line with an
// empty debit, credit or date counts nowhere, a chart account whose type or level code is empty
// has no line or misses a level's totals, and the lines of an account that is not analytic are
// in the synthetic totals but in no analytic line: each is reported before the lines.
class TrialBalanceFile final : public PadFileWriter
{
public:
    // Sums of the journal lines per account, the analytic lines carrying the journal's totals
    // per account.
    PadBaseRows baseRows() override;
    PadAmountLayout amountLayout() const override;
    TrialBalanceFile(const PadRun &run, const TrialBalanceKind &kind, Connection &connection,
                     PadFindingSink findings = {});

    // The analytic statement; the ten synthetic levels come before it in writeBody().
    PadFileState finishedState() const override;
    NamedStatement statement() override;
    void writeBody(PadFileBody &body) override;
    void prepare(const PadRow &cursor) override;
    void format(const PadRow &row, QString &line) override;

    // Every statement the file reads, in order.
    std::vector<NamedStatement> statements() const { return m_statements.all(); }

private:
    struct Columns
    {
        int balco, uniorcam, titco, tipo, grupo, isf, recurso;
        // Only the analytic rows carry their amounts.
        int anteriorDevedor, anteriorCredor, debito, credito, atualDevedor, atualCredor;
    };

    // The status title of the analytic accounts.
    QString analyticTitle() const;
    void reportGaps();
    void reportJournalLineGaps(const QString &file);
    void reportSyntheticAccountsWithLines(const QString &file);
    TrialBalanceAmounts amountsOf(const PadRow &row, const QString &balco) const;

    const PadRun &m_run;
    const TrialBalanceKind &m_kind;
    Connection &m_connection;
    PadFindingSink m_findings;
    TrialBalanceStatements m_statements;
    LevelSums m_levelSums;
    // The level of the synthetic accounts being written; 0 while the analytic accounts are.
    int m_level = 0;
    // Whether journal lines or chart accounts were left out (reportGaps()).
    bool m_leftOut = false;
    Columns m_columns {};
};
