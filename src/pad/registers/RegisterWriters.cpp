/*
 * Binds each register item to a run the controller calls with a PadItemContext. Each run builds
 * its writer from the context, has the context's frame write the item's file, and returns the
 * frame's result as whether the file counts as exported.
 */
#include "RegisterWriters.h"

#include "BudgetRegister.h"
#include "BudgetRegisterFile.h"
#include "CredorFile.h"
#include "CtaDispFile.h"
#include "CtaOperFile.h"
#include "RecursoFile.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"
#include "pad/PadRunController.h"

void RegisterWriters::registerIn(PadRunController &controller)
{
    for (const BudgetRegister &budgetRegister : BudgetRegister::all()) {
        controller.setItemRun(
                budgetRegister.item, [&budgetRegister](const PadItemContext &context) {
                    BudgetRegisterFile writer(budgetRegister, context.run, context.connection,
                                              context.findings);
                    return context.frame.write(PadFileItems::file(budgetRegister.item), writer);
                });
    }
    controller.setItemRun(PadItem::RECURSO, [](const PadItemContext &context) {
        RecursoFile writer(context.run, context.findings);
        return context.frame.write(PadFileItems::file(PadItem::RECURSO), writer);
    });
    controller.setItemRun(PadItem::CREDOR, [](const PadItemContext &context) {
        // CredorFile takes no run; only the findings sink reaches it.
        CredorFile writer(context.findings);
        return context.frame.write(PadFileItems::file(PadItem::CREDOR), writer);
    });
    controller.setItemRun(PadItem::CTA_DISP, [](const PadItemContext &context) {
        CtaDispFile writer(context.run, context.findings);
        return context.frame.write(PadFileItems::file(PadItem::CTA_DISP), writer);
    });
    // The file of operations never counts as exported.
    controller.setItemRun(PadItem::CTA_OPER, [](const PadItemContext &context) {
        // No findings sink is passed to this writer.
        CtaOperFile writer;
        context.frame.write(PadFileItems::file(PadItem::CTA_OPER), writer);
        // The file is still written; only the frame's result is replaced by false.
        return false;
    });
}
