#pragma once

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

struct PadRun;

// The bank-account register CTA_DISP, 60 characters a line: the accounts of the run's entities
// with each court ledger account and resource of their details, for the court ledger accounts
// with a monthly balance record of the account's entity from month 1 to the period's last
// month; accounts of ledger 11351 are left out. The account column follows vCampoConta. An
// account of the entities without a detail, or whose court ledger account with balances is not
// in the court chart, is left out and reported, as is one without ledger account or entity
// (BankAccountGaps); one whose resource is not registered is written and reported.
class CtaDispFile final : public PadFileWriter
{
public:
    PadBaseRows baseRows() override { return PadBaseRows::registerRows(QStringLiteral("DESCON")); }
    explicit CtaDispFile(const PadRun &run, PadFindingSink findings = {});

    PadFileState finishedState() const override;
    NamedStatement statement() override;
    // The findings of the accounts left out for a missing detail or chart row, then the lines.
    void writeBody(PadFileBody &body) override;
    void prepare(const PadRow &cursor) override;
    void format(const PadRow &row, QString &line) override;

    // The run's entity filter opening the WHERE clause, on the entity table's alias b. The
    // run's own filter is left as it is.
    static QString whereClause(const QString &filter);

private:
    struct Columns
    {
        int balcoTce, banco, agencia, conta, vingrupo, vincodigo, fonte, uniorcam, tipo, classif,
                recursoSemCadastro;
    };

    // The accounts the file leaves out, as ROW_KEY and MISSING.
    NamedStatement leftOutStatement() const;
    void reportUnregisteredResource(const PadRow &row, const QString &id, const QString &resource);

    const PadRun &m_run;
    PadFindingSink m_findings;
    Columns m_columns {};
    bool m_incorrect = false;
};
