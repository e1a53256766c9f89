#include "ExpenditureWriters.h"

#include "EmpenhoFile.h"
#include "LiquidacFile.h"
#include "PagamentFile.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"
#include "pad/PadRunController.h"

void ExpenditureWriters::registerIn(PadRunController &controller)
{
    controller.setItemRun(PadItem::EMPENHO, [](const PadItemContext &context) {
        EmpenhoFile writer(context.run, context.findings);
        return context.frame.write(PadFileItems::file(PadItem::EMPENHO), writer);
    });
    controller.setItemRun(PadItem::LIQUIDAC, [](const PadItemContext &context) {
        LiquidacFile writer(context.run, context.findings);
        return context.frame.write(PadFileItems::file(PadItem::LIQUIDAC), writer);
    });
    controller.setItemRun(PadItem::PAGAMENT, [](const PadItemContext &context) {
        PagamentFile writer(context.run, context.connection, context.findings);
        return context.frame.write(PadFileItems::file(PadItem::PAGAMENT), writer);
    });
}
