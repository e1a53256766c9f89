/*
 * Registers with the run controller a writer for each of the four previous-year files. Each
 * registered run builds a fresh writer of its type from the context's run, connection and
 * findings, then writes it through the context's frame under the item's file.
 */
#include "PreviousYearWriters.h"

#include "BrecAntFile.h"
#include "BrubAntFile.h"
#include "BverAntFile.h"
#include "RecAntFile.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"
#include "pad/PadRunController.h"

namespace {

template<typename File>
PadItemRun previousYearRun(PadItem item)
{
    // The captured item picks the file the frame writes; File picks the writer class.
    return [item](const PadItemContext &context) {
        File writer(context.run, context.connection, context.findings);
        return context.frame.write(PadFileItems::file(item), writer);
    };
}

} // namespace

void PreviousYearWriters::registerIn(PadRunController &controller)
{
    controller.setItemRun(PadItem::BREC_ANT, previousYearRun<BrecAntFile>(PadItem::BREC_ANT));
    controller.setItemRun(PadItem::REC_ANT, previousYearRun<RecAntFile>(PadItem::REC_ANT));
    controller.setItemRun(PadItem::BRUB_ANT, previousYearRun<BrubAntFile>(PadItem::BRUB_ANT));
    controller.setItemRun(PadItem::BVER_ANT, previousYearRun<BverAntFile>(PadItem::BVER_ANT));
}
