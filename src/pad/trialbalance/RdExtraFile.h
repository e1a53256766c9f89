#pragma once

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

struct PadRun;

// The extra-budgetary receipts and payments RD_EXTRA: one 40-character line per extra-budgetary
// account and entity of the run with a final balance of December that is not zero, "R" for a
// positive balance and "D" for a negative one. The period plays no part. An amount or code that
// does not fit its field is cut and reported. The balance of an extra-budgetary account the
// court chart lacks or whose type it leaves empty, and an empty balance, are left out and
// reported; an account outside the extra-budgetary list is simply none of this file's, and a
// list without any account is reported.
class RdExtraFile final : public PadFileWriter
{
public:
    explicit RdExtraFile(const PadRun &run, PadFindingSink findings = {});

    // By account, then entity.
    PadFileState finishedState() const override;
    NamedStatement statement() override;
    PadBaseRows baseRows() override;
    qint64 rowsLeftOut() const override { return m_rowsLeftOut; }
    // A balance is named by its account.
    PadRecordKey recordKey() const override;
    // The findings of the balances left out for an account the chart lacks, then the lines.
    void writeBody(PadFileBody &body) override;
    void prepare(const PadRow &cursor) override;
    void format(const PadRow &row, QString &line) override;

private:
    QString ofTheRun() const;
    struct Columns
    {
        int balco, uniorcam, saldoFinal, ident, tipo;
    };

    const PadRun &m_run;
    PadFindingSink m_findings;
    Columns m_columns {};
    bool m_leftOut = false;
    int m_rowsLeftOut = 0;
};
