/*
 * Registers one run with the controller for each of the items BAL_REC and RECEITA. Each call of a
 * run builds a new writer from the context's run, connection and findings, hands it to the
 * context's frame with that item's file, and returns what the frame's write returns.
 */
#include "RevenueWriters.h"

#include "BalRecFile.h"
#include "ReceitaFile.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"
#include "pad/PadRunController.h"

void RevenueWriters::registerIn(PadRunController &controller)
{
    controller.setItemRun(PadItem::BAL_REC, [](const PadItemContext &context) {
        BalRecFile writer(context.run, context.connection, context.findings);
        return context.frame.write(PadFileItems::file(PadItem::BAL_REC), writer);
    });
    controller.setItemRun(PadItem::RECEITA, [](const PadItemContext &context) {
        ReceitaFile writer(context.run, context.connection, context.findings);
        return context.frame.write(PadFileItems::file(PadItem::RECEITA), writer);
    });
}
