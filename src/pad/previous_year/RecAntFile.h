#pragma once

#include "PreviousYearFile.h"

#include <array>

// The previous year's monthly revenue REC_ANT: one 187-character line per detail line of the
// previous year's RECEITA.TXT, or per row of the owner in KOVAL_REC_ANT, ordered by revenue
// code and unit. The source file's amounts are copied as they stand; its bimester forecasts
// are left out.
class RecAntFile final : public PreviousYearFile
{
public:
    RecAntFile(const PadRun &run, Connection &connection, PadFindingSink findings = {});

    NamedStatement statement() override;
    void prepare(const PadRow &cursor) override;
    void format(const PadRow &row, QString &line) override;

protected:
    void formatSourceLine(const QString &source, QString &line) override;

private:
    int m_codReceita = 0;
    int m_codOrgao = 0;
    std::array<int, 12> m_months {};
    int m_caracPec = 0;
    int m_codRecVinc = 0;
};
