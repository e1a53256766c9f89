/*
 * Binds the BAL_DESP and DECRETO items to handlers on the run controller. Each handler builds its
 * writer from the item's context and hands it to the context's frame, which writes the item's
 * file.
 */
#include "BalanceWriters.h"

#include "BalDespFile.h"
#include "DecretoFile.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"
#include "pad/PadRunController.h"

void BalanceWriters::registerIn(PadRunController &controller)
{
    controller.setItemRun(PadItem::BAL_DESP, [](const PadItemContext &context) {
        // Only BAL_DESP's writer takes the connection at construction.
        BalDespFile writer(context.run, context.connection, context.findings);
        return context.frame.write(PadFileItems::file(PadItem::BAL_DESP), writer);
    });
    controller.setItemRun(PadItem::DECRETO, [](const PadItemContext &context) {
        DecretoFile writer(context.run, context.findings);
        return context.frame.write(PadFileItems::file(PadItem::DECRETO), writer);
    });
}
