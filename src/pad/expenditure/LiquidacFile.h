#pragma once

#include "ExpenditureSettings.h"
#include "PadFinding.h"
#include "PadQuery.h"

#include <QString>

class ClientDataSet;

// The settlements file LIQUIDAC: every settlement of the accounting year up to the end of the
// period, one 709-character line per settlement and invoice.
class LiquidacFile
{
public:
    static QString fileName() { return QStringLiteral("LIQUIDAC.txt"); }
    static QString title() { return QStringLiteral("1.2. LIQUIDAÇÃO "); }

    static PadQuery query(const ExpenditureSettings &settings);
    static QString line(const ClientDataSet &row, const ExpenditureSettings &settings,
                        const PadFindingSink &findings);

    // The contract-number column: the first four characters of the contract code when the
    // setting asks for it, else the contract number.
    static QString contractColumn(const QString &vCampoContrato);
};
