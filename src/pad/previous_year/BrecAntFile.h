#pragma once

#include "PreviousYearFile.h"

// The previous year's revenue balance BREC_ANT: one 230-character line per detail line of the
// previous year's BAL_REC.TXT, or per row of the owner in KOVAL_BREC_ANT, ordered by revenue
// code and unit. The source file's amounts are copied as they stand.
class BrecAntFile final : public PreviousYearFile
{
public:
    BrecAntFile(const PadRun &run, Connection &connection, PadFindingSink findings = {});

    NamedStatement statement() override;
    void prepare(const PadRow &cursor) override;
    void format(const PadRow &row, QString &line) override;

protected:
    // The first 230 characters of a BAL_REC.TXT line: its amounts behind them are not copied.
    void formatSourceLine(const QString &source, QString &line) override;

private:
    struct Columns
    {
        int codReceita, codOrgao, recOrc, recReal, codRecVinc, especNatRec, tpNiv, numNiv, caracPec;
    };
    Columns m_columns {};
};
