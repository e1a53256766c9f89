/*
 * Registers the BVMOVANT item with the run controller and writes its file through one of three
 * BvmovAntFile routines. writeRunFile takes the work table when PreviousYearCounts says the owner
 * has rows there. Otherwise it reads the previous year's database, obtained through the journal
 * source. exportFile writes the current year's file and passes the run's own connection as the
 * journal. previousYearJournal turns a missing or unreadable database into a finding and a
 * message, then hands the writer nullptr.
 */
#include "BvmovAntWriters.h"

#include "BvmovAntFile.h"
#include "PreviousYearCounts.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"
#include "pad/PadItemRun.h"
#include "pad/PadRun.h"
#include "pad/PadRunController.h"
#include "shell/funcoes.h"

namespace {

// Without the previous year's database (not found, not opened, or of another year) the file is
// not written and the missing source is a finding.
Connection *previousYearJournal(const PadItemContext &context,
                                const PreviousYearJournalSource &source)
{
    // The source is asked for the year before the run's: a run.year of "2021" asks for "2020".
    const PreviousYearJournal journal = source(QString::number(context.run.year.toInt() - 1));
    if (journal.connection != nullptr)
        return journal.connection;
    const QString notFound = QStringLiteral("Base de dados : ") + journal.displayPath
                             + QStringLiteral(", não foi encontrada");
    // The user sees the engine's reason when one is given, and otherwise the not-found text.
    const QString reason = journal.reason.isEmpty() ? notFound : journal.reason;
    // A reason from the engine ends with its text: the program's words go before it.
    const QString error
            = journal.reason.isEmpty()
                      ? notFound + QStringLiteral("; o arquivo BVMOVANT.TXT não foi gerado.")
                      : QStringLiteral("O arquivo BVMOVANT.TXT não foi gerado: ") + journal.reason;
    // The findings sink may be empty; the message below is shown either way.
    if (context.findings) {
        context.findings({QStringLiteral("ANT_01"), QStringLiteral("BVMOVANT"), journal.displayPath,
                          error,
                          QStringLiteral("Carregue o arquivo BVMOVANT do exercício anterior "
                                         "ou informe a base de dados desse exercício.")});
    }
    MostraMensagem(reason, Message::Type::Information);
    return nullptr;
}

} // namespace

void BvmovAntWriters::registerIn(PadRunController &controller, PreviousYearJournalSource journal)
{
    // The lambda captures the journal source by value, so the source outlives this call.
    controller.setItemRun(PadItem::BVMOVANT, [journal](const PadItemContext &context) {
        return writeRunFile(context, journal);
    });
}

bool BvmovAntWriters::writeRunFile(const PadItemContext &context,
                                   const PreviousYearJournalSource &journal)
{
    // As for the other previous-year files, an owner without rows in the work table reads the
    // other source.
    if (PreviousYearCounts::readsWorkTable(context.connection, context.run,
                                           PreviousYearCounts::BvmovAnt)) {
        BvmovAntFile writer(context.run, context.connection, context.findings,
                            BvmovAntFile::Routine::GERA_BVMOVANT_TABELA);
        return context.frame.write(BvmovAntFile::runFile(), writer);
    }
    // Here the writer may receive nullptr as its journal when previousYearJournal found no usable
    // database.
    BvmovAntFile writer(context.run, context.connection, context.findings,
                        BvmovAntFile::Routine::GERA_BVMOVANT_CONEXAO,
                        previousYearJournal(context, journal));
    return context.frame.write(BvmovAntFile::runFile(), writer);
}

bool BvmovAntWriters::exportFile(const PadRun &run, Connection &connection,
                                 PadRunObserver &observer, const PadFindingSink &findings,
                                 QString &path)
{
    const PadItemFile file = BvmovAntFile::exportFile(run.year);
    path = run.outputFolder + file.fileName;
    BvmovAntFile writer(run, connection, findings, BvmovAntFile::Routine::EXPORTA_BVMOVANT,
                        &connection);
    PadFileFrame(run, connection, observer, findings).write(file, writer);
    // The result comes from whether the writer was cut short, not from what write returns.
    return !writer.cutShort();
}
