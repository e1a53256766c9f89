#pragma once

#include "pad/PadAmountLayout.h"
#include "pad/PadSourceTotals.h"

struct PadRun;

// The totals BAL_DESP carries per allocation key: the appropriation of the budget allocations
// and the year-to-date movements of each column, read from DESDIS and from each movement table
// joined to its allocation only, without the lookups by key that match a movement to its line,
// so that an amount the lines leave out shows as a key whose totals differ. A movement of an
// extra-budgetary allocation counts where a budget allocation of the run carries its key, as the
// file lists those keys only. A movement without date may be one of the period's; a key with an
// empty amount or date has no totals.
class BalDespSourceTotals
{
public:
    static PadSourceTotals of(const PadRun &run);
    // The key in the first 31 characters, the appropriation at 31, the nine movements from 57.
    static PadAmountLayout layout();
};
