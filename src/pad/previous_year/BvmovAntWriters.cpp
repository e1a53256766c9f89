#include "BvmovAntWriters.h"

#include "BvmovAntFile.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"
#include "pad/PadRun.h"
#include "pad/PadRunController.h"
#include "shell/funcoes.h"

namespace {

// Without the previous year's database the file gets its header and trailer only.
Connection *previousYearJournal(const PadRun &run, const PreviousYearJournalSource &source)
{
    const PreviousYearJournal journal = source(QString::number(run.year.toInt() - 1));
    if (journal.connection == nullptr) {
        MostraMensagem(QStringLiteral("Base de dados : ") + journal.displayPath
                               + QStringLiteral(", não foi encontrada"),
                       Message::Type::Information);
        MostraMensagem(QStringLiteral("O arquivo será gerado apenas o cabeçalho e o finalizador "
                                      "da linha"),
                       Message::Type::Information);
    }
    return journal.connection;
}

} // namespace

void BvmovAntWriters::registerIn(PadRunController &controller, PreviousYearJournalSource journal)
{
    controller.setItemRun(PadItem::BVMOVANT, [journal](const PadItemContext &context) {
        if (context.run.previousYearFromWorkTables) {
            BvmovAntFile writer(context.run, context.connection, context.findings,
                                BvmovAntFile::Routine::GERA_BVMOVANT_TABELA);
            return context.frame.write(BvmovAntFile::runFile(), writer);
        }
        BvmovAntFile writer(context.run, context.connection, context.findings,
                            BvmovAntFile::Routine::GERA_BVMOVANT_CONEXAO,
                            previousYearJournal(context.run, journal));
        return context.frame.write(BvmovAntFile::runFile(), writer);
    });
}

bool BvmovAntWriters::exportFile(const PadRun &run, Connection &connection,
                                 PadRunObserver &observer, const PadFindingSink &findings,
                                 QString &path)
{
    const PadItemFile file = BvmovAntFile::exportFile(run.year);
    path = run.outputFolder + file.fileName;
    BvmovAntFile writer(run, connection, findings, BvmovAntFile::Routine::EXPORTA_BVMOVANT,
                        &connection);
    PadFileFrame(run, connection, observer).write(file, writer);
    return !writer.cutShort();
}
