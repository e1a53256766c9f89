#pragma once

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

struct PadRun;

// The bank-account register CTA_DISP, 60 characters a line: the accounts of the run's entities
// with each court ledger account and resource of their details, for the court ledger accounts
// with a monthly balance record of the account's entity from month 1 to the period's last
// month; accounts of ledger 11351 are left out. The account column follows vCampoConta.
class CtaDispFile final : public PadFileWriter
{
public:
    explicit CtaDispFile(const PadRun &run, PadFindingSink findings = {});

    NamedStatement statement() override;
    void prepare(const PadRow &cursor) override;
    void format(const PadRow &row, QString &line) override;

    // The run's entity filter opening the WHERE clause, on the entity table's alias b. The
    // run's own filter is left as it is.
    static QString whereClause(const QString &filter);

private:
    struct Columns
    {
        int balcoTce, banco, agencia, conta, vingrupo, vincodigo, fonte, uniorcam, tipo, classif;
    };

    const PadRun &m_run;
    PadFindingSink m_findings;
    Columns m_columns {};
};
