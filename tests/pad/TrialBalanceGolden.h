#pragma once

#include <QStringList>

// The detail lines of BAL_VER, BVER_ENC and RD_EXTRA for December 2019 on the trial-balance
// fixture (basic.sql and trialbalance.sql), for the group of both entities, written by hand
// from the layouts.
namespace TrialBalanceGolden {

// With the resource code of setting "V".
QStringList balVer();
QStringList bverEnc();
QStringList rdExtra();

} // namespace TrialBalanceGolden
