#pragma once

#include "RevenueMonth.h"

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

#include <array>

class Connection;
class LineFields;
struct PadRun;

// The monthly revenue file RECEITA: one 259-character line per revenue and deduction row of the
// year (ReceitaStatement) that may have a line and moved up to the reference month, the month of
// the period's end: the realised amount of each month up to it (zeros after), the forecast of
// each of the six bimesters, the deduction reference and the resource. Lines are written as the
// statement's rows arrive; the writer holds nothing but the column positions. The statement
// always returns the deduction root, so the file counts as written also without a line. An
// amount or code that does not fit its field is cut as the formatters cut and reported. A
// deduction whose revenue code the chart lacks has no row, and an empty amount of a revenue line
// counts in none (NullRevenueAmounts); the file then ends as incorrect.
class ReceitaFile final : public PadFileWriter
{
public:
    // Sums of the revenue rows per code and month.
    // The lines of the revenue codes carry their sources' totals (RevenueSourceTotals).
    PadBaseRows baseRows() override;
    PadAmountLayout amountLayout() const override;
    ReceitaFile(const PadRun &run, Connection &connection, PadFindingSink findings = {});

    PadFileState finishedState() const override;
    NamedStatement statement() override;
    // The findings of the revenue codes the chart leaves without a usable row and of the
    // deductions it leaves without their row, then the lines.
    void writeBody(PadFileBody &body) override;
    void prepare(const PadRow &cursor) override;
    // Rows that pass the type test and moved up to the reference month.
    bool accepts(const PadRow &row) const override;
    void format(const PadRow &row, QString &line) override;

private:
    struct Columns
    {
        int codre, tipo, codreRef, uniorcam, recurso;
        std::array<int, RevenueMonth::months> realizada, existe;
        std::array<int, RevenueMonth::bimesters> previsao, orcada;
    };

    bool moved(const PadRow &row) const;
    void appendRealised(const PadRow &row, LineFields &fields) const;
    void appendForecasts(const PadRow &row, bool deduction, LineFields &fields) const;

    const PadRun &m_run;
    Connection &m_connection;
    PadFindingSink m_findings;
    // The month of the period's end; the day plays no part.
    int m_month;
    // Whether deductions or revenue amounts were left out (a code the chart lacks, a null).
    bool m_leftOut = false;
    Columns m_columns {};
};
