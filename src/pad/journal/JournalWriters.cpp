/*
 * Registers the TCE_4111 item's run, which writes its three files in the order PadFileItems lists
 * them.
 */
#include "JournalWriters.h"

#include "CadastroFile.h"
#include "LeiameFile.h"
#include "Tce4111File.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"
#include "pad/PadRunController.h"

void JournalWriters::registerIn(PadRunController &controller)
{
    // The read-me file counts as exported whatever the data, so the item always does.
    controller.setItemRun(PadItem::TCE_4111, [](const PadItemContext &context) {
        const QList<PadItemFile> &files = PadFileItems::info(PadItem::TCE_4111).files;
        Tce4111File journal(context.run, context.findings);
        context.frame.write(files.at(0), journal);
        // CADASTRO is written before LEIAME is built, because LEIAME takes CADASTRO's last notes.
        // The results of the first two writes are dropped, and only the third is returned.
        CadastroFile cadastro(context.run, QDate::currentDate(), context.findings);
        context.frame.write(files.at(1), cadastro);
        LeiameFile leiame(cadastro.lastNotes());
        return context.frame.write(files.at(2), leiame);
    });
}
