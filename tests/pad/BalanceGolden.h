#pragma once

#include <QStringList>

// The detail lines of BAL_DESP and DECRETO up to March 2019 on the budget fixture (basic.sql and
// budget.sql), written by hand from the layouts.
namespace BalanceGolden {

// Entity 1 with the resource code of setting "V" and with the source code of setting "F".
QStringList balDespWithResourceCodes();
QStringList balDespWithSourceCodes();
// Entity 2: its one allocation, on the key entity 1 also uses.
QStringList balDespOfEntityTwo();
// Entity 1.
QStringList decreto();

} // namespace BalanceGolden
