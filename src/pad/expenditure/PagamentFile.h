#pragma once

#include "ExpenditureSettings.h"
#include "PadFinding.h"
#include "PadQuery.h"

#include <QString>

class ClientDataSet;

// The payments file PAGAMENT: every payment share of the accounting year up to the end of the
// period, one 673-character line each. A type-1 entity's file leaves out the payments of budget
// units whose court code is "02".
class PagamentFile
{
public:
    static QString fileName() { return QStringLiteral("PAGAMENT.txt"); }
    static QString title() { return QStringLiteral("1.3. PAGAMENTO "); }

    // The entity's type: for a group its members of type 1, else the chosen entity. The file
    // is a type-1 entity's when the first row's TIPO reads "1".
    static PadQuery entityTypeQuery(const ExpenditureSettings &settings);
    static PadQuery query(const ExpenditureSettings &settings, bool typeOneEntity);
    static QString line(const ClientDataSet &row, const ExpenditureSettings &settings,
                        const PadFindingSink &findings);
};
