#pragma once

#include "BrubAntSource.h"
#include "PreviousYearFile.h"

#include "pad/PadOwner.h"

#include "platform/db/Decimal.h"

#include <array>

// The previous year's expenditure by budget classification BRUB_ANT: one 238-character line
// per organ, unit, function, subfunction, programme, action, element and resource, with the
// committed, settled and paid sums of the six bimesters, in that order. From the owner's rows
// of KOVAL_BRUB_ANT when the run takes the work tables and the owner has rows there; otherwise
// from the previous year's EMPENHO, LIQUIDAC and PAGAMENT of the previous-year folder, whose
// rows replace those of ("E", 0) in the table and whose sums the file takes from memory, so that
// runs of several workstations at once each write their own: a run that meets the rows of
// ("E", 0) held or changed by another run leaves them to that run, whose rows then stand.
class BrubAntFile final : public PreviousYearFile
{
public:
    BrubAntFile(const PadRun &run, Connection &connection, PadFindingSink findings = {});

    void writeBody(PadFileBody &body) override;
    // The summary of the run's owner (the table variant).
    NamedStatement statement() override;
    void prepare(const PadRow &cursor) override;
    void format(const PadRow &row, QString &line) override;

    // The sums of one owner's rows, grouped and ordered by the eight classification columns;
    // a sum no row filled is 0, and every value counts as whole cents.
    static NamedStatement summary(const PadOwner &owner);
    // The owner of the rows the file variant reads the previous-year files into.
    static PadOwner fileOwner() { return {QStringLiteral("E"), 0}; }

private:
    void writeFromFiles(PadFileBody &body);
    bool readFiles(BrubAntTable &table);
    bool readStage(const BrubAntSource &source, BrubAntSource::Stage stage, BrubAntTable &table);
    bool storeRows(const BrubAntTable &table);
    void writeSums(const BrubAntTable &table, PadFileBody &body);
    void formatLine(const BrubAntTable::Classification &text,
                    const std::array<Decimal, BrubAntTable::AmountCount> &amounts, QString &line);

    const PadRun &m_run;
    Connection &m_connection;
    std::array<int, 8> m_classification {};
    std::array<int, BrubAntTable::AmountCount> m_amounts {};
};
