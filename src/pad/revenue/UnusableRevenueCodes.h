#pragma once

#include "pad/PadFinding.h"

#include "platform/db/NamedStatement.h"

class Connection;
struct PadRun;

// The revenue codes of the run's entity that collected, forecast or altered a forecast up to the
// period's end but that the revenue chart leaves without a usable row: not in the chart,
// synthetic there, or without a level from 1 to 11. RECEITA and BAL_REC leave their lines out
// of every row, totals included, so that the analytic lines still add up to the totals; each
// code is a finding of the file, so that nothing goes missing unsaid. Deduction codes ("9")
// have files of their own and are not checked here.
class UnusableRevenueCodes
{
public:
    UnusableRevenueCodes(const PadRun &run, Connection &connection);

    // One row per code, in code order: CODRE, TIPO of its chart row, NA_TABELA, 0 when the
    // chart has no row of the code, and COM_NIVEL, 0 when its row has no level.
    NamedStatement statement() const;
    // One finding per code, of the finding code and the file (its type).
    void report(const QString &findingCode, const QString &file,
                const PadFindingSink &findings) const;

private:
    const PadRun &m_run;
    Connection &m_connection;
};
