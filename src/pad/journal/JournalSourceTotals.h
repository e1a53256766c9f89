#pragma once

#include "pad/PadAmountLayout.h"
#include "pad/PadSourceTotals.h"

struct PadRun;

// The totals TCE_4111 carries: the debits and credits of the run's numbered journal lines per
// account, read without the chart, so that a line the file's statement drops shows as an
// account whose totals differ. A line without date may be one of the period's; an account with
// an empty amount has no totals.
class JournalSourceTotals
{
public:
    static PadSourceTotals of(const PadRun &run);
    // Account in the first 20 characters; the amount in 17 digits at 73, the side after it.
    static PadAmountLayout layout();
};
