#pragma once

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

// The creditor register CREDOR, 238 characters a line: every creditor of the database with its
// registrations and address. The creditor type is swapped for the court: "02" becomes "01",
// any other type "02".
class CredorFile final : public PadFileWriter
{
public:
    PadBaseRows baseRows() override { return PadBaseRows::registerRows(QStringLiteral("DESFOR")); }
    explicit CredorFile(PadFindingSink findings = {});

    NamedStatement statement() override;
    void prepare(const PadRow &cursor) override;
    void format(const PadRow &row, QString &line) override;

private:
    struct Columns
    {
        int codif, nome, insmf, inest, inscim, codtip, ender, cepci, uf, cep, telef, fax;
    };

    PadFindingSink m_findings;
    Columns m_columns {};
};
