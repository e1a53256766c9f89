#pragma once

#include "pad/PadAmountLayout.h"
#include "pad/PadSourceTotals.h"

struct PadRun;
struct TrialBalanceKind;

// The totals a trial balance's analytic lines carry, per account: the year's debits and
// credits, and the opening and closing balances as debits less credits. They are read from the
// journal lines of the kind's entries without the chart and without the conditions a line's
// date, amounts or resource must meet to have a line, so that an account whose lines the file's
// statements drop shows with totals that differ; an account with an empty amount or date has
// none.
class TrialBalanceSourceTotals
{
public:
    static PadSourceTotals of(const PadRun &run, const TrialBalanceKind &kind);
    // The account in the first 20 characters and the six amounts after the unit, counted on
    // the lines of analytic accounts ("S" at 254) only.
    static PadAmountLayout layout();
};
