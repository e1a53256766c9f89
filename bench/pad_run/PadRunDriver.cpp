/*
 * Runs the PAD export headlessly and sets each file writer's time against a floor: the time of the
 * same statements fetched with nothing written. The constructor creates dm and dmPAD and registers
 * both connections to be cancelled on a signal. closeDatabase releases them, and both run and the
 * destructor call it. runPhases opens the database, optionally loads the previous-year folder,
 * validates, optionally imports BRUB_ANT, runs every checked writer's statements once to warm the
 * cache, then runs GERA_PAD and prints the total. After that it prints the floor table and, when
 * asked, the isql-fb table. writerStatements pairs each writer's item and file name with the
 * statements it reads, so the seconds the observer recorded per file can be matched to
 * StatementFloor's times.
 */
#include "PadRunDriver.h"

#include "BenchDatabase.h"
#include "ConfirmingMessageSink.h"
#include "ConsolePadObserver.h"
#include "IsqlFloor.h"
#include "PeakMemory.h"
#include "RunInterruption.h"
#include "StatementFloor.h"

#include "pad/PadErrorLog.h"
#include "pad/PadFileItems.h"
#include "pad/PadOwner.h"
#include "pad/PadRunController.h"
#include "pad/TdmPAD.h"
#include "pad/balance/BalDespFile.h"
#include "pad/balance/DecretoFile.h"
#include "pad/expenditure/EmpenhoFile.h"
#include "pad/expenditure/LiquidacFile.h"
#include "pad/expenditure/PagamentFile.h"
#include "pad/journal/CadastroFile.h"
#include "pad/journal/Tce4111File.h"
#include "pad/previous_year/BrubAntFile.h"
#include "pad/previous_year/BrubAntImport.h"
#include "pad/previous_year/BvmovAntFile.h"
#include "pad/previous_year/BvmovAntStatements.h"
#include "pad/registers/BudgetRegister.h"
#include "pad/registers/BudgetRegisterFile.h"
#include "pad/registers/CredorFile.h"
#include "pad/registers/CtaDispFile.h"
#include "pad/registers/RecursoFile.h"
#include "pad/revenue/BalRecFile.h"
#include "pad/revenue/ReceitaFile.h"
#include "pad/trialbalance/RdExtraFile.h"
#include "pad/trialbalance/TrialBalanceFile.h"
#include "shell/AccountingDatabase.h"
#include "shell/ProgramFolder.h"
#include "shell/Tdm.h"
#include "shell/funcoes.h"

#include "platform/db/NamedStatement.h"
#include "platform/text/LineBreaks.h"

#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

PadRunDriver::PadRunDriver(const PadRunOptions &options, ConsolePadObserver &observer,
                           RunInterruption &interruption)
    : m_options(options)
    , m_observer(observer)
    , m_interruption(interruption)
{
    if (!m_options.programFolder.isEmpty())
        ProgramFolder::setPath(QDir(m_options.programFolder).absolutePath() + u'/');
    dm = new Tdm;
    dmPAD = new TdmPAD;
    // ConexaoAnt is registered too, because BVMOVANT's statements may run on it.
    m_interruption.cancelOnSignal({&dm->Conexao, &dm->ConexaoAnt});
}

PadRunDriver::~PadRunDriver()
{
    closeDatabase();
}

void PadRunDriver::closeDatabase()
{
    // The interruption forgets the connections before they are deleted, and the null assignments
    // make the destructor's second call delete nothing.
    m_interruption.forgetConnections();
    delete dmPAD;
    dmPAD = nullptr;
    delete dm;
    dm = nullptr;
}

// The connections are closed before the last check, so that a signal that comes while they
// close is told too.
int PadRunDriver::run()
{
    const std::optional<int> status = m_interruption.runPhases([this] { return runPhases(); });
    closeDatabase();
    RunStopAccount::Progress progress = m_observer.progress();
    progress.filesEnded = m_filesEnded;
    progress.outputFolder = QDir(m_options.outputFolder).absolutePath();
    // conclude turns the phases' status and the progress on disk into the exit status.
    return m_interruption.conclude(status, PadRunController::runTitle(), progress);
}

int PadRunDriver::runPhases()
{
    m_database.open(m_options.databaseFile, m_options.server);
    std::printf("Database %s\n", qPrintable(dm->Conexao.parameters().database));
    std::fflush(stdout);
    dmPAD->setObserver(&m_observer);
    m_observer.countFindingsWith([] { return dmPAD->cdsXML_Erros.RecordCount(); });
    // Only loadPrevious triggers the folder load. A signal is checked after each phase so that no
    // later phase starts once one has arrived.
    if ((m_options.loadPrevious && !loadPreviousYearFolder()) || m_interruption.arrived())
        return 1;
    QElapsedTimer total;
    total.start();
    const PadRunSettings settings = runSettings();
    if (!dmPAD->ValidaGerarPADPor(settings) || m_interruption.arrived())
        return 1;
    // Validation needs the settings built above. Its run, used by everything that follows, exists
    // only when there is no error.
    const PadValidation validation = dmPAD->TEM_ERRO(settings);
    if (validation.hasError() || m_interruption.arrived())
        return 1;
    // The import needs the validated run, so it comes after TEM_ERRO and before any file is
    // written.
    if ((m_options.importBrubAnt && !importBrubAnt(*validation.run, settings))
        || m_interruption.arrived())
        return 1;
    // The statements run once before the export, so that the writers and their floors both
    // read from the engine's warm page cache; the total is the run's without them.
    QElapsedTimer warmUp;
    warmUp.start();
    printFloors(*validation.run, Floors::WarmUp);
    // The warm-up time is subtracted from the total. For example, 12.0 s elapsed with a 3.5 s
    // warm-up prints 8.500 s. The folder load is not in the total at all, since the clock starts
    // after it.
    const qint64 warmUpNanoseconds = warmUp.nsecsElapsed();
    if (m_interruption.arrived())
        return 1;
    dmPAD->GERA_PAD(*validation.run);
    if (m_interruption.arrived())
        return 1;
    // Files count as ended only after GERA_PAD returns with no signal.
    m_filesEnded = true;
    // Taken before the floors run the statements once more.
    std::printf("Total %.3f s, peak resident memory %.1f MiB\n",
                (total.nsecsElapsed() - warmUpNanoseconds) / 1e9, peakResidentMebibytes());
    std::fflush(stdout);
    printFloors(*validation.run, Floors::Print);
    // The floor table is only printed; the exit status depends on the files that failed.
    return failedFilesStatus();
}

// A run that could not finish a file has failed, though the other files are written.
int PadRunDriver::failedFilesStatus() const
{
    const QStringList failed = m_observer.failedFiles();
    if (failed.isEmpty())
        return 0;
    std::fprintf(stderr,
                 "Arquivos com erro, não gravados: %s. Um arquivo anterior de mesmo nome na "
                 "pasta ficou como estava; veja o motivo no log de erros %s.\n",
                 qPrintable(failed.join(QStringLiteral(", "))),
                 qPrintable(ProgramFolder::path() + PadErrorLog::fileName()));
    return 1;
}

PadRunSettings PadRunDriver::runSettings() const
{
    PadRunSettings settings;
    // The value of dm->MEXER is taken as the year. mes is zero-based, so month 3 gives 2. The
    // period runs from the first to the last day of that month.
    const int year = dm->MEXER.toInt();
    const QDate start(year, m_options.month, 1);
    const QDate end(year, m_options.month, UltimoDiaMes(m_options.month, year));
    settings.mes = m_options.month - 1;
    settings.edIni = start.toString(QStringLiteral("dd/MM/yyyy"));
    settings.edFim = end.toString(QStringLiteral("dd/MM/yyyy"));
    settings.geraPadPor = m_options.mode;
    (m_options.mode == GeraPadPor::Entidade ? settings.edEmpresa : settings.edgrupo)
            = m_options.code;
    settings.edCaminho = QDir(m_options.outputFolder).absolutePath();
    settings.edCaminhoAnt = QDir(m_options.previousYearFolder).absolutePath();
    // As the screen: the work tables when they hold previous-year rows of the owner.
    settings.ImpArqAntTabela = m_options.importBrubAnt
                               || (!m_options.previousYearFilesOnly
                                   && !dmPAD->HabilitaArqAuxMovAnt(PadOwner::of(settings)));
    // An empty file list checks every item. Otherwise an item is checked only when its text is in
    // the list.
    for (const PadItemInfo &info : PadFileItems::all())
        settings.ckItens[int(info.item)]
                = m_options.files.isEmpty() || m_options.files.contains(info.text);
    return settings;
}

bool PadRunDriver::importBrubAnt(const PadRun &run, const PadRunSettings &settings)
{
    QElapsedTimer clock;
    clock.start();
    // The import reads the previous-year folder for this owner, and its progress goes to the same
    // observer.
    const PreviousYearResult result = BrubAntImport::BRUB_ANT_IMPORTAR(
            dm->Conexao, PadOwner::of(settings),
            {run.previousYearFolder, run.entity.cnpj, run.year, run.parameters}, m_observer);
    if (!result.ok) {
        std::printf("BRUB_ANT_IMPORTAR: %s\n", qPrintable(LineBreaks::onOneLine(result.message)));
        return false;
    }
    std::printf("BRUB_ANT_IMPORTAR %.3f s\n", clock.nsecsElapsed() / 1e9);
    return true;
}

// The two loads of the PAD screen with every register and previous-year item checked; the
// confirmations are answered yes, as the command line asked.
bool PadRunDriver::loadPreviousYearFolder()
{
    // The sink is current only within this method, so only these two loads get their confirmations
    // answered yes.
    ConfirmingMessageSink sink;
    PadRunSettings settings = runSettings();
    // These items are checked in a local copy of the settings, whatever --files says; the settings
    // of the run itself are built again later.
    for (const PadItem item :
         {PadItem::ORGAO, PadItem::UNIORCAM, PadItem::FUNCAO, PadItem::SUBFUNC, PadItem::PROGRAMA,
          PadItem::PROJATIV, PadItem::RUBRICA, PadItem::BREC_ANT, PadItem::REC_ANT,
          PadItem::BRUB_ANT, PadItem::BVER_ANT, PadItem::BVMOVANT})
        settings.ckItens[int(item)] = true;
    const QString caption = QStringLiteral("(linha de comando)");
    QElapsedTimer clock;
    clock.start();
    const PreviousYearFolderLoad::Outcome registers
            = dmPAD->CarregaArquivosAuxiliares(settings, caption);
    std::printf("Arquivos Auxiliares %.3f s: %s\n", clock.nsecsElapsed() / 1e9,
                qPrintable(registers.result.ok ? QStringLiteral("ok")
                                               : LineBreaks::onOneLine(registers.result.message)));
    clock.restart();
    const PreviousYearFolderLoad::Outcome workTables = dmPAD->CarregaArquivosANT(settings, caption);
    std::printf("Arquivos do ano anterior %.3f s: %s\n", clock.nsecsElapsed() / 1e9,
                qPrintable(workTables.result.ok
                                   ? QStringLiteral("ok")
                                   : LineBreaks::onOneLine(workTables.result.message)));
    // Both loads always run and print their time; the result is true only when both succeeded.
    return registers.result.ok && workTables.result.ok;
}

// The statements each measured writer reads. CTA_OPER reads none and has no floor.
std::vector<PadRunDriver::WriterStatements> PadRunDriver::writerStatements(const PadRun &run)
{
    // Each writer is built only to get its statements; the writers that need it are given the main
    // connection.
    std::vector<WriterStatements> writers
            = {{PadItem::EMPENHO, {EmpenhoFile(run).statement()}},
               {PadItem::LIQUIDAC, {LiquidacFile(run).statement()}},
               {PadItem::PAGAMENT, {PagamentFile(run, dm->Conexao).statement()}},
               {PadItem::BAL_REC, BalRecFile(run, dm->Conexao).statements()},
               {PadItem::RECEITA, {ReceitaFile(run, dm->Conexao).statement()}},
               {PadItem::BAL_DESP, BalDespFile(run, dm->Conexao).statements()},
               {PadItem::BAL_VER,
                TrialBalanceFile(run, TrialBalanceKind::balVer(), dm->Conexao).statements()},
               {PadItem::BVER_ENC,
                TrialBalanceFile(run, TrialBalanceKind::bverEnc(), dm->Conexao).statements()},
               {PadItem::RD_EXTRA, {RdExtraFile(run).statement()}},
               {PadItem::DECRETO, {DecretoFile(run).statement()}}};
    // Each budget register's file reads its code list and then its main statement, so both count
    // toward its floor.
    for (const BudgetRegister &budgetRegister : BudgetRegister::all()) {
        BudgetRegisterFile file(budgetRegister, run, dm->Conexao);
        writers.push_back({budgetRegister.item, {file.codeListStatement(), file.statement()}});
    }
    writers.push_back(bvmovAntStatements(run));
    writers.push_back({PadItem::RECURSO, {RecursoFile(run).statement()}});
    // The summary of the owner's rows; the file variant's also reads the three files first.
    const PadOwner owner = run.previousYearFromWorkTables
                                   ? PadOwner {run.entity.tipoEntidade(), run.entity.code}
                                   : BrubAntFile::fileOwner();
    writers.push_back({PadItem::BRUB_ANT, {BrubAntFile::summary(owner)}});
    writers.push_back({PadItem::CREDOR, {CredorFile().statement()}});
    writers.push_back({PadItem::CTA_DISP, {CtaDispFile(run).statement()}});
    writers.push_back({PadItem::TCE_4111, {Tce4111File(run).statement()}});
    // CADASTRO is written under the TCE_4111 item, so it shares that checkbox, and its own file
    // name keeps its row apart. It is built with today's date.
    writers.push_back({PadItem::TCE_4111,
                       {CadastroFile(run, QDate::currentDate()).statement()},
                       QStringLiteral("CADASTRO.txt")});
    return writers;
}

// BVMOVANT reads the work table, or the previous year's journal when the run does not take the
// work tables and that database is there.
PadRunDriver::WriterStatements PadRunDriver::bvmovAntStatements(const PadRun &run)
{
    // The work-table variant reads through the main connection, so no database is given.
    if (run.previousYearFromWorkTables) {
        BvmovAntFile table(run, dm->Conexao, {}, BvmovAntFile::Routine::GERA_BVMOVANT_TABELA);
        return {PadItem::BVMOVANT, {table.statement()}, BvmovAntFile::runFile().fileName};
    }
    const QString previousYear = QString::number(run.year.toInt() - 1);
    // When the previous year's database cannot be opened, the list is empty and the floor is zero.
    if (!dm->AbreConexaoAnoAnterior(previousYear, QString(), true))
        return {PadItem::BVMOVANT, {}, BvmovAntFile::runFile().fileName};
    const BvmovAntStatements statements(previousYear.toInt(),
                                        BvmovAntFile::entities(run, dm->Conexao));
    std::vector<NamedStatement> all {statements.accountsWithoutChart(), statements.accountSums()};
    // One synthetic statement for each level from 1 to 10, so 13 statements in all with the first
    // two and the analytic one.
    for (int level = 1; level <= 10; ++level)
        all.push_back(statements.synthetic(level));
    all.push_back(statements.analytic());
    // ConexaoAnt is given so that these statements are timed on the previous year's database.
    return {PadItem::BVMOVANT, all, BvmovAntFile::runFile().fileName, &dm->ConexaoAnt};
}

// The floor of a file is the time of all the statements its writer reads.
void PadRunDriver::printFloors(const PadRun &run, Floors floors) const
{
    if (floors == Floors::Print)
        std::printf("%-16s %10s %10s %7s %10s %10s %7s\n", "file", "writer s", "floor s", "ratio",
                    "CPU s", "floor CPU", "ratio");
    for (const WriterStatements &writer : writerStatements(run)) {
        if (!run.isChecked(writer.item))
            continue;
        RunClock::Seconds floor;
        // The statements' times are summed. With the interruption passed, a signal raises
        // ExportRunStopped at the next fetched row.
        for (const NamedStatement &statement : writer.statements)
            floor += StatementFloor::seconds(writer.database ? *writer.database : dm->Conexao,
                                             statement, &m_interruption);
        // Writers without their own file name use their item's file, and that is the name the
        // observer recorded.
        const QString fileName = writer.fileName.isEmpty()
                                         ? PadFileItems::file(writer.item).fileName
                                         : writer.fileName;
        const RunClock::Seconds seconds = m_observer.secondsOf(fileName);
        // The warm-up runs every statement but prints nothing. A file the observer has no time
        // for, such as one not written, gets no row.
        if (floors == Floors::WarmUp || seconds.wall <= 0)
            continue;
        // The ratio is the writer's time over its floor; for example, 2.0 s against 0.5 s prints
        // 4.00.
        std::printf("%-16s %10.4f %10.4f %7.2f %10.4f %10.4f %7.2f\n", qPrintable(fileName),
                    seconds.wall, floor.wall, seconds.wall / floor.wall, seconds.cpu, floor.cpu,
                    seconds.cpu / floor.cpu);
    }
    // The isql-fb table comes only after the printed floors and only when asked for.
    if (floors == Floors::Print && m_options.isql)
        printIsqlFloors(run);
}

// The writer's CPU against isql-fb's for the same statements.
void PadRunDriver::printIsqlFloors(const PadRun &run) const
{
    std::printf("%-16s %10s %10s %7s\n", "file", "CPU s", "isql CPU", "ratio");
    for (const WriterStatements &writer : writerStatements(run)) {
        const QString fileName = writer.fileName.isEmpty()
                                         ? PadFileItems::file(writer.item).fileName
                                         : writer.fileName;
        const RunClock::Seconds seconds = m_observer.secondsOf(fileName);
        // After a signal, the remaining writers are skipped without running isql-fb.
        if (!run.isChecked(writer.item) || seconds.wall <= 0 || m_interruption.arrived())
            continue;
        const Connection &connection = writer.database ? *writer.database : dm->Conexao;
        // isql-fb runs against the connection parameters of whichever database the writer reads.
        const double isqlCpu = IsqlFloor(connection.parameters()).cpuSeconds(writer.statements);
        std::printf("%-16s %10.4f %10.4f %7.2f\n", qPrintable(fileName), seconds.cpu, isqlCpu,
                    isqlCpu > 0 ? seconds.cpu / isqlCpu : 0.0);
        // Each row is flushed as soon as it is printed, so it shows while the next isql-fb run is
        // still going.
        std::fflush(stdout);
    }
}
