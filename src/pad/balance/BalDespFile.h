#pragma once

#include "AllocationKey.h"
#include "BalDespStatements.h"
#include "MovementSums.h"

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

#include <vector>

class Connection;
class LineFields;
struct PadRun;

// The expenditure balance BAL_DESP: one 213-character line per allocation key of the entity's
// budget allocations, with the appropriation and the year-to-date supplements, reallocations,
// commitments, settlements and payments of the key. The movement sums are read first and held
// per key; the allocations then stream, each line written as its row arrives. A code or amount
// that does not fit its field is cut as the formatters cut and reported.
class BalDespFile final : public PadFileWriter
{
public:
    // Sums of the allocations and their movements per allocation key, which carry their
    // sources' totals (BalDespSourceTotals).
    PadBaseRows baseRows() override;
    PadAmountLayout amountLayout() const override;
    BalDespFile(const PadRun &run, Connection &connection, PadFindingSink findings = {});
    BalDespFile(const BalDespFile &) = delete;
    BalDespFile &operator=(const BalDespFile &) = delete;

    // Incorrect after any finding: an allocation whose appropriation is null or that is of no
    // kind, a resource that is not registered, a value cut to its field.
    PadFileState finishedState() const override;

    // The allocations grouped by key.
    NamedStatement statement() override;
    // Reads the movement sums, reports the allocations whose appropriation is null (their key's
    // line sums the others), those of no kind (left out) and the movements a null keeps out of
    // the sums, then writes one line per allocation key.
    void writeBody(PadFileBody &body) override;
    void prepare(const PadRow &cursor) override;
    void format(const PadRow &row, QString &line) override;
    // An allocation key with an empty column is left out and named by its key.
    QString recordName(const PadRow &row) const override;
    QString nullValueCode() const override { return QStringLiteral("BAL_06"); }
    QString nullValueCorrection() const override { return QStringLiteral("a dotação"); }

    // Every statement the file reads, in order: the nine movements, the movements a null keeps
    // out of them, then the allocations.
    std::vector<NamedStatement> statements() const;
    // Reads the nine movement sums; the lines look them up by key.
    void readMovements();

private:
    void appendKey(const AllocationKey &key, LineFields &fields) const;
    void reportUnregisteredResource(const PadRow &row, const AllocationKey &key) const;

    const PadRun &m_run;
    Connection &m_connection;
    PadFindingSink m_findings;
    BalDespStatements m_statements;
    MovementSums m_sums;
    AllocationKey::Columns m_key {};
    int m_dotac = 0;
    int m_unregisteredResource = 0;
    QString m_record;
    bool m_hadFinding = false;
};
