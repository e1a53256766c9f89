#pragma once

#include "ExpenditureSettings.h"
#include "PadFinding.h"
#include "PadQuery.h"

#include <QString>

class ClientDataSet;

// The commitments file EMPENHO: every commitment of the accounting year up to the end of the
// period, one 725-character line each.
class EmpenhoFile
{
public:
    static QString fileName() { return QStringLiteral("EMPENHO.txt"); }
    static QString title() { return QStringLiteral("1.1. EMPENHO "); }

    static PadQuery query(const ExpenditureSettings &settings);
    // The line of the dataset's current record; a commitment number that does not fit goes to
    // the findings.
    static QString line(const ClientDataSet &row, const ExpenditureSettings &settings,
                        const PadFindingSink &findings);

    // The element mark from the element code (without the leading "0") and the creditor type.
    static QString elementMark(const QString &rubrica, const QString &codTip);
    // The court's tender modality from the tender kind and the commitment's tender text.
    static QString modalidadeExpression();

private:
    static QString budgetClassification(const ClientDataSet &row);
};
