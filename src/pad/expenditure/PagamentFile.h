#pragma once

#include "ExpenditureFileWriter.h"
#include "PadQuery.h"

#include <QString>

class ClientDataSet;

// The payments file PAGAMENT: every payment share of the accounting year up to the end of the
// period, one 673-character line each. A type-1 entity's file leaves out the payments of budget
// units whose court code is "02".
class PagamentFile final : public ExpenditureFileWriter
{
public:
    // The entity-type look-up runs in lookUp (the data module's cdsAux2).
    PagamentFile(const ExpenditureSettings &settings, ClientDataSet &lookUp,
                 PadFindingSink findings = {})
        : ExpenditureFileWriter(settings, std::move(findings))
        , m_lookUp(lookUp)
    { }

    QString fileName() const override { return QStringLiteral("PAGAMENT.txt"); }
    QString title() const override { return QStringLiteral("1.3. PAGAMENTO "); }

    // The entity's type: for a group its members of type 1, else the chosen entity. The file
    // is a type-1 entity's when the first row's TIPO reads "1".
    PadQuery entityTypeQuery() const;
    bool typeOneEntity();
    PadQuery query(bool typeOneEntity) const;
    QString line(const ClientDataSet &row) override;

protected:
    void openQuery(ClientDataSet &dataSet) override { query(typeOneEntity()).openIn(dataSet); }

private:
    ClientDataSet &m_lookUp;
};
