#pragma once

#include "ExpenditureFileWriter.h"
#include "PadQuery.h"

#include <QString>

class ClientDataSet;

// The settlements file LIQUIDAC: every settlement of the accounting year up to the end of the
// period, one 709-character line per settlement and invoice.
class LiquidacFile final : public ExpenditureFileWriter
{
public:
    explicit LiquidacFile(const ExpenditureSettings &settings, PadFindingSink findings = {})
        : ExpenditureFileWriter(settings, std::move(findings))
    { }

    QString fileName() const override { return QStringLiteral("LIQUIDAC.txt"); }
    QString title() const override { return QStringLiteral("1.2. LIQUIDAÇÃO "); }

    PadQuery query() const;
    QString line(const ClientDataSet &row) override;

    // The contract-number column: the first four characters of the contract code when the
    // setting asks for it, else the contract number.
    static QString contractColumn(const QString &vCampoContrato);

protected:
    void openQuery(ClientDataSet &dataSet) override { query().openIn(dataSet); }
};
