/*
 * Sets up dm and dmLicitacon in the constructor and registers dm->Conexao to be cancelled on a
 * signal. closeDatabase releases them, and both run and the destructor call it. run wraps
 * runPhases in the interruption, then hands the observer's progress and the marking note to
 * conclude, which gives the exit status. runPhases opens the database and runs the check, then
 * either the full generation with marking or only the chosen files.
 */
#include "LicitaconRunDriver.h"

#include "BenchDatabase.h"
#include "ConsoleLicitaconObserver.h"
#include "PeakMemory.h"
#include "RunInterruption.h"

#include "licitacon/TdmLicitacon.h"
#include "shell/ProgramFolder.h"
#include "shell/Tdm.h"

#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

LicitaconRunDriver::LicitaconRunDriver(const LicitaconRunOptions &options,
                                       ConsoleLicitaconObserver &observer,
                                       RunInterruption &interruption)
    : m_options(options)
    , m_observer(observer)
    , m_interruption(interruption)
{
    // Empty when a database file was given instead; the folder is made absolute and ends with a
    // slash.
    if (!m_options.programFolder.isEmpty())
        ProgramFolder::setPath(QDir(m_options.programFolder).absolutePath() + u'/');
    dm = new Tdm;
    dmLicitacon = new TdmLicitacon;
    m_interruption.cancelOnSignal({&dm->Conexao});
}

LicitaconRunDriver::~LicitaconRunDriver()
{
    closeDatabase();
}

void LicitaconRunDriver::closeDatabase()
{
    // The interruption forgets the connections before they are deleted, so a signal never reaches
    // a freed connection. The null assignments make the second call, from the destructor after
    // run, delete nothing.
    m_interruption.forgetConnections();
    delete dmLicitacon;
    dmLicitacon = nullptr;
    delete dm;
    dm = nullptr;
}

// The marks are made in one transaction after the files, so they were made only when the run
// came back from them. The connections are closed before the last check, so that a signal that
// comes while they close is told too.
int LicitaconRunDriver::run()
{
    const std::optional<int> status = m_interruption.runPhases([this] { return runPhases(); });
    closeDatabase();
    RunStopAccount::Progress progress = m_observer.progress();
    progress.filesEnded = m_filesEnded;
    progress.outputFolder = QDir(m_options.outputFolder).absolutePath();
    // The note counts tenders and contracts only when a full run finished and marked them;
    // otherwise it says that nothing was marked.
    progress.note = m_marked ? QStringLiteral("%1 licitação(ões) e %2 contrato(s) foram "
                                              "marcados como enviados")
                                       .arg(m_marked->tenders)
                                       .arg(m_marked->contracts)
                             : LicitaconRunController::nothingMarked();
    return m_interruption.conclude(status, LicitaconRunController::runTitle(), progress);
}

int LicitaconRunDriver::runPhases()
{
    m_database.open(m_options.databaseFile, m_options.server);
    std::printf("Database %s\n", qPrintable(dm->Conexao.parameters().database));
    std::fflush(stdout);
    dmLicitacon->setObserver(&m_observer);
    // The lambda reads the global each time it is called, so every file's row sees the findings
    // logged so far.
    m_observer.countFindingsWith([] { return dmLicitacon->cdsXML_Erros.RecordCount(); });
    QElapsedTimer total;
    total.start();
    const std::optional<LicitaconRun> run = dmLicitacon->TEM_ERRO(runSettings());
    // No run means the check found errors; either that or a signal ends the phases with 1 before
    // any file is written.
    if (!run || m_interruption.arrived())
        return 1;
    std::printf("Check %.3f s\n", total.nsecsElapsed() / 1e9);
    // An empty file list runs the full generation, which also marks what was sent. A chosen list
    // writes only those files and its marks are never kept.
    const LicitaconRunController::Outcome outcome
            = m_options.files.isEmpty()
                      ? dmLicitacon->GERA_LICITACON(*run)
                      : dmLicitacon->controller().writeFiles(*run, m_options.files);
    // Files count as ended, and marks as made, only when the writing was not stopped.
    if (!outcome.stopped) {
        m_filesEnded = true;
        if (m_options.files.isEmpty())
            m_marked = outcome.marked;
    }
    // A signal that comes after the files still gives 1, even when the marks are committed.
    if (m_interruption.arrived())
        return 1;
    std::printf("Findings %d\n", dmLicitacon->cdsXML_Erros.RecordCount());
    std::printf("Marked as sent: %lld tender(s), %lld contract(s)\n",
                static_cast<long long>(outcome.marked.tenders),
                static_cast<long long>(outcome.marked.contracts));
    std::printf("Total %.3f s\n", total.nsecsElapsed() / 1e9);
    std::printf("Peak resident memory %.1f MiB\n", peakResidentMebibytes());
    return 0;
}

LicitaconRunSettings LicitaconRunDriver::runSettings() const
{
    LicitaconRunSettings settings;
    settings.edCaminho = QDir(m_options.outputFolder).absolutePath();
    settings.editfim = m_options.endDate;
    settings.geraPor = m_options.mode;
    (m_options.mode == GeraLicitaconPor::Entidade ? settings.edEmpresa : settings.edgrupo)
            = m_options.code;
    return settings;
}
