#pragma once

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

class LineFields;
struct PadRun;

// The general journal file TCE_4111, 260 characters a line: the year's journal lines with a
// control number, summed per account, control number, document and side (JournalStatement),
// with the history of the control number. A code that does not fit keeps its last digits and
// the line goes to the findings. Lines of an account the court chart lacks or whose type it
// leaves empty are left out, each account a finding; so is a line with an empty debit, credit or
// date, each line a finding (JournalLineGaps).
class Tce4111File final : public PadFileWriter
{
public:
    // Sums of the journal lines per account, control number, document and side, carrying the
    // journal's totals per account.
    PadBaseRows baseRows() override;
    PadAmountLayout amountLayout() const override;
    explicit Tce4111File(const PadRun &run, PadFindingSink findings = {});

    PadHeader header() const override { return PadHeader::WithRemittance; }
    PadFileState finishedState() const override;
    NamedStatement statement() override;
    // The findings of the journal lines left out for an account the chart lacks, then the lines.
    void writeBody(PadFileBody &body) override;
    void prepare(const PadRow &cursor) override;
    void format(const PadRow &row, QString &line) override;

private:
    static constexpr int historyWidth = 150;
    // The history field: without line breaks, cleaned, its first 150 characters padded to 150.
    static QString historyField(const QString &history);

    struct Columns
    {
        int ug, balco, dC, seqSagres, datae, uniorcam, ndoc, tipoDoc, grupo, isf, valor, historico;
    };

    void appendDocument(const PadRow &row, LineFields &fields) const;

    const PadRun &m_run;
    PadFindingSink m_findings;
    Columns m_columns {};
    bool m_leftOut = false;
};
