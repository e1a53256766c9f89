/*
 * Binds the items BAL_VER and BVER_ENC to one run factory that differs only in the trial-balance
 * kind, and RD_EXTRA to its own run, each building a file writer and handing it to the context's
 * frame. The lambda captures the kind by reference, so that kind object has to outlive the
 * registered run.
 */
#include "TrialBalanceWriters.h"

#include "RdExtraFile.h"
#include "TrialBalanceFile.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"
#include "pad/PadRunController.h"

namespace {

PadItemRun trialBalanceRun(const TrialBalanceKind &kind)
{
    return [&kind](const PadItemContext &context) {
        TrialBalanceFile writer(context.run, kind, context.connection, context.findings);
        return context.frame.write(PadFileItems::file(kind.item), writer);
    };
}

} // namespace

void TrialBalanceWriters::registerIn(PadRunController &controller)
{
    controller.setItemRun(PadItem::BAL_VER, trialBalanceRun(TrialBalanceKind::balVer()));
    controller.setItemRun(PadItem::BVER_ENC, trialBalanceRun(TrialBalanceKind::bverEnc()));
    controller.setItemRun(PadItem::RD_EXTRA, [](const PadItemContext &context) {
        RdExtraFile writer(context.run, context.findings);
        return context.frame.write(PadFileItems::file(PadItem::RD_EXTRA), writer);
    });
}
