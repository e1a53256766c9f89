#pragma once

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

struct PadRun;

// The resource register RECURSO, 244 characters a line: with vSIAPC "V" the resource codes of
// the resource groups below 10, with any other setting the source codes; the whole register,
// coded as the expenditure files code the resource of a commitment.
class RecursoFile final : public PadFileWriter
{
public:
    PadBaseRows baseRows() override
    {
        return PadBaseRows::registerRows(QStringLiteral("VINCODIGO"));
    }
    explicit RecursoFile(const PadRun &run, PadFindingSink findings = {});

    NamedStatement statement() override;
    void prepare(const PadRow &cursor) override;
    void format(const PadRow &row, QString &line) override;

private:
    bool byResourceGroup() const;

    const PadRun &m_run;
    PadFindingSink m_findings;
    // With source codes only fonte, name and detail (the same column) are read.
    struct Columns
    {
        int vingrupo = -1, vincodigo = -1, fonte = -1, name = -1, detail = -1;
    } m_columns;
};
