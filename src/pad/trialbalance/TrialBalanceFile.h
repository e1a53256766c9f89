#pragma once

#include "TrialBalanceKind.h"
#include "TrialBalanceStatements.h"

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

#include <vector>

struct PadRun;

// A trial balance, BAL_VER or BVER_ENC: one 261-character line per synthetic account of the
// chart, level by level, then per analytic account, budget unit, surplus indicator and resource
// (TrialBalanceStatements), each written as its row arrives. The file counts as written also
// without a line. An amount or code that does not fit its field is cut and reported.
class TrialBalanceFile final : public PadFileWriter
{
public:
    TrialBalanceFile(const PadRun &run, const TrialBalanceKind &kind, PadFindingSink findings = {});

    // The analytic statement; the ten synthetic levels come before it in writeBody().
    NamedStatement statement() override;
    void writeBody(PadFileBody &body) override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

    // Every statement the file reads, in order.
    std::vector<NamedStatement> statements() const { return m_statements.all(); }
    // The status title of the analytic accounts.
    QString analyticTitle() const;

private:
    struct Columns
    {
        int balco, uniorcam, titco, tipo, grupo, isf, recurso;
        int anteriorDevedor, anteriorCredor, debito, credito, atualDevedor, atualCredor;
    };

    const TrialBalanceKind &m_kind;
    PadFindingSink m_findings;
    TrialBalanceStatements m_statements;
    Columns m_columns {};
};
