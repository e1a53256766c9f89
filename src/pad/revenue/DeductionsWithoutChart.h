#pragma once

#include "pad/PadFinding.h"

#include "platform/db/NamedStatement.h"

#include <QString>

class Connection;
struct PadRun;

// The deductions of the run's entity, from the first of January to the period's end, whose
// revenue code (their code after its leading "9") the revenue chart lacks: RECEITA and BAL_REC
// meet a deduction's own row through that code, so its row is left out of the file while the
// totals above it still count it. Each such deduction line is a finding of the file
// (PadRegisterGaps).
class DeductionsWithoutChart
{
public:
    DeductionsWithoutChart(const PadRun &run, Connection &connection);

    // One row per deduction line (FICHA) and missing revenue code, in PadRegisterGaps' columns.
    NamedStatement statement() const;
    // Logs one finding per row under the finding code and file; true when there was any.
    bool report(const QString &findingCode, const QString &file,
                const PadFindingSink &findings) const;

private:
    const PadRun &m_run;
    Connection &m_connection;
};
