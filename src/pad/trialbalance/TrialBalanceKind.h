#pragma once

#include "pad/PadFileItems.h"

#include <QStringList>

// What sets the two trial balances apart: BAL_VER, without the closing entries, and BVER_ENC,
// with them. Everything else, the record layout included, is the same.
struct TrialBalanceKind
{
    PadItem item;
    // The last kind of entry (IE) counted in the movement and the closing balance: 30 leaves
    // the closing entries out, 34 takes them in.
    int lastEntryKind;
    // The synthetic accounts' movement and closing balance end on the last day of the year
    // instead of the period's end; the analytic accounts always end with the period.
    bool syntheticToYearEnd;
    // The code prefixes of the analytic accounts whose lines carry the journal's resource.
    QStringList resourcePrefixes;

    static const TrialBalanceKind &balVer();
    static const TrialBalanceKind &bverEnc();
};
