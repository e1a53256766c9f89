#pragma once

#include "BalRecStatements.h"

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

#include <vector>

class Connection;
struct PadRun;

// The revenue balance BAL_REC: one 243-character line per row of the level statement, then per
// row of the deduction statement (BalRecStatements), that may have a line and has a non-zero
// forecast, collection, updated forecast or EXISTE value. Without a valid code in the revenue
// chart no statement runs and the file has no records; otherwise it counts as written also
// without a line. A revenue code the chart leaves without a usable row is a finding
// (UnusableRevenueCodes); a deduction whose revenue code the chart lacks has no row and is a
// finding that ends the file as incorrect (DeductionsWithoutChart), as is an empty amount of a
// revenue line, which no row sums (NullRevenueAmounts), and a forecast, collection or
// alteration without code or without its forecast or revenue line (RevenueLineGaps). Lines are
// written as the rows
// arrive; the writer holds nothing but the column positions. An amount or code that does not fit
// its field is cut and reported.
class BalRecFile final : public PadFileWriter
{
public:
    // Sums of the revenue forecasts and collections per code.
    // The lines of the revenue codes carry their sources' totals (RevenueSourceTotals).
    PadBaseRows baseRows() override;
    PadAmountLayout amountLayout() const override;
    BalRecFile(const PadRun &run, Connection &connection, PadFindingSink findings = {});

    PadFileState finishedState() const override;
    // The level statement; the deduction statement follows it in writeBody().
    NamedStatement statement() override;
    void writeBody(PadFileBody &body) override;
    void prepare(const PadRow &cursor) override;
    bool accepts(const PadRow &row) const override;
    void format(const PadRow &row, QString &line) override;

    // Every statement the file reads, in order.
    std::vector<NamedStatement> statements() const;
    bool hasValidCodes() const;

private:
    struct Columns
    {
        int codre, nomre, tipo, nivel, codreRef, uniorcam, recurso;
        int orcada, realizada, atualizada, existe;
    };

    const PadRun &m_run;
    Connection &m_connection;
    PadFindingSink m_findings;
    BalRecStatements m_statements;
    // Whether deductions or revenue amounts were left out (a code the chart lacks, a null).
    bool m_leftOut = false;
    bool m_chartHasValidCodes = false;
    Columns m_columns {};
};
