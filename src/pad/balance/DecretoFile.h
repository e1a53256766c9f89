#pragma once

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

class Connection;

struct DecreeLine;
struct PadRun;

// The decree file DECRETO: one 84-character line per budget alteration of kinds 1 to 4 of the
// entity's allocations whose decree is dated up to the end of the period, with the law and
// decree that authorise it. Each line's decree data are checked before it is written; a failed
// check goes to the findings and the file then ends in the Incorrect state, but the line is
// written all the same. An alteration without decree number, of an allocation not registered,
// or whose decree has no date is left out and reported.
class DecretoFile final : public PadFileWriter
{
public:
    explicit DecretoFile(const PadRun &run, PadFindingSink findings = {});

    PadFileState finishedState() const override;
    NamedStatement statement() override;
    // The alterations of kinds 1 to 4 of the run's allocations up to the end of the period, and
    // those of an allocation not registered, which every run reports.
    PadBaseRows baseRows() override;
    qint64 rowsLeftOut() const override { return m_rowsLeftOut; }
    // An alteration is named by its allocation.
    PadRecordKey recordKey() const override;
    // Reports the alterations of allocations of no kind (a null appropriation, or none and an
    // empty kind of credit) and those without value, which get no line, then writes the lines.
    void writeBody(PadFileBody &body) override;
    void prepare(const PadRow &cursor) override;
    // An alteration whose decree is not registered gets no line and is a finding.
    bool accepts(const PadRow &row) const override;
    void format(const PadRow &row, QString &line) override;

private:
    QString ofTheRun() const;
    struct Columns
    {
        int lei, dtLei, decreto, dtLan, ie, ficha, credito, debito, recurso, tipo,
                decretoDesconhecido;
    };

    DecreeLine decreeLine(const PadRow &row) const;
    void report(const PadFinding &finding) const;
    void reportWithoutDecreeOrAllocation(Connection &connection);

    const PadRun &m_run;
    PadFindingSink m_findings;
    Columns m_columns {};
    mutable bool m_hadFinding = false;
    mutable qint64 m_rowsLeftOut = 0;
};
