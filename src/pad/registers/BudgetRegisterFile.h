#pragma once

#include "RegisterLine.h"

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

class Connection;
struct BudgetRegister;
struct PadRun;

// A budget-structure register file (one of the seven of BudgetRegister): first the rows of its
// court code list kept for the run's entity or group, then the rows of the accounting
// database's register, each one line of the same layout. Both parts count as the file's
// records. A code the run's commitments or allocations use that neither part lists is a finding
// of the file.
class BudgetRegisterFile final : public PadFileWriter
{
public:
    // The register and its court code list; the codes used and not listed are findings.
    PadBaseRows baseRows() override;
    // The register's statement may look the run's entity up on connection.
    BudgetRegisterFile(const BudgetRegister &budgetRegister, const PadRun &run,
                       Connection &connection, PadFindingSink findings = {});

    // The code list's rows of the run's owner pair (bound), by year and code.
    NamedStatement codeListStatement() const;
    // The register's rows.
    NamedStatement statement() override;
    // Reports the register's rows its statement leaves out for a null column, writes the code
    // list's lines and the register's, then reports the codes the run's commitments and
    // allocations use that neither part listed.
    void writeBody(PadFileBody &body) override;
    // Incorrect after a row left out or a used code not listed.
    PadFileState finishedState() const override;
    // The register's lines.
    void prepare(const PadRow &cursor) override { m_registerLine.prepare(cursor); }
    void format(const PadRow &row, QString &line) override;

private:
    const BudgetRegister &m_register;
    const PadRun &m_run;
    Connection &m_connection;
    RegisterLine m_codeListLine;
    RegisterLine m_registerLine;
    PadFindingSink m_findings;
    bool m_leftOut = false;
    bool m_unlisted = false;
};
