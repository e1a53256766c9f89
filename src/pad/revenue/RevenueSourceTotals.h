#pragma once

#include "pad/PadAmountLayout.h"
#include "pad/PadSourceTotals.h"

struct PadRun;

// The totals the revenue files carry per revenue code, read from the entity's forecasts
// (RECORC), collections (RECEIT) and forecast alterations (RECALP), each joined to its revenue
// line only, without the chart and its levels, so that an amount the lines leave out shows as a
// code whose totals differ. Only the lines of the revenue codes the source has are compared: the
// levels of the chart repeat their amounts, and the deductions are sums of a source of their
// own. A collection without date may be one of the period's; a code with an empty amount or
// date has no totals.
class RevenueSourceTotals
{
public:
    // BAL_REC: initial forecast, collected and updated forecast up to the period's end.
    static PadSourceTotals ofBalRec(const PadRun &run);
    // The code in the first 20 characters, the amounts at 24, 37 and 230, counted on the lines
    // of analytic codes ("A" at 224) only.
    static PadAmountLayout balRecLayout();

    // RECEITA: the collections of each month of the year up to the reference month.
    static PadSourceTotals ofReceita(const PadRun &run);
    // The code in the first 20 characters, the month's collections from 24 in 13 characters
    // each.
    static PadAmountLayout receitaLayout(const PadRun &run);
};
