#pragma once

#include "ExpenditureFileWriter.h"
#include "PadQuery.h"

#include <QString>

class ClientDataSet;

// The commitments file EMPENHO: every commitment of the accounting year up to the end of the
// period, one 725-character line each.
class EmpenhoFile final : public ExpenditureFileWriter
{
public:
    explicit EmpenhoFile(const ExpenditureSettings &settings, PadFindingSink findings = {})
        : ExpenditureFileWriter(settings, std::move(findings))
    { }

    QString fileName() const override { return QStringLiteral("EMPENHO.txt"); }
    QString title() const override { return QStringLiteral("1.1. EMPENHO "); }

    PadQuery query() const;
    // The line of the dataset's current record; a commitment number that does not fit goes to
    // the findings.
    QString line(const ClientDataSet &row) override;

    // The element mark from the element code (without the leading "0") and the creditor type.
    static QString elementMark(const QString &rubrica, const QString &codTip);
    // The court's tender modality from the tender kind and the commitment's tender text.
    static QString modalidadeExpression();

protected:
    void openQuery(ClientDataSet &dataSet) override { query().openIn(dataSet); }

private:
    static QString budgetClassification(const ClientDataSet &row);
};
