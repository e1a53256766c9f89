#include "LicitaconRunController.h"

#include "LicitaconDatabaseLock.h"
#include "LicitaconFileFrame.h"
#include "LicitaconRun.h"
#include "LicitaconRunObserver.h"
#include "LicitaconSentCandidates.h"

#include "export/EntityGroup.h"
#include "export/ExportErrorLog.h"
#include "export/ExportOutcome.h"
#include "export/ExportRunStopped.h"
#include "export/ExportRunWait.h"
#include "export/OutputFolderLock.h"
#include "export/StoppedStatement.h"

#include "shell/HeldRowWait.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/text/InOutError.h"
#include "platform/ui/Messages.h"

#include <optional>

namespace {

QList<LicitaconFile> allFiles()
{
    QList<LicitaconFile> files;
    for (const LicitaconFileInfo &info : LicitaconFiles::all())
        files.append(info.file);
    return files;
}

} // namespace

LicitaconRunController::LicitaconRunController(const Parts &parts)
    : m_parts(parts)
{ }

void LicitaconRunController::setFileRun(LicitaconFile file, LicitaconFileRun run)
{
    m_fileRuns[file] = std::move(run);
}

LicitaconRunController::Outcome LicitaconRunController::GERA_LICITACON(const LicitaconRun &run)
{
    return this->run(run, allFiles(), Marking::AfterAllFiles);
}

LicitaconRunController::Outcome
LicitaconRunController::writeFiles(const LicitaconRun &run, const QList<LicitaconFile> &files)
{
    QList<LicitaconFile> inRunOrder = allFiles();
    inRunOrder.removeIf([&files](LicitaconFile file) { return !files.contains(file); });
    return this->run(run, inRunOrder, Marking::Never);
}

LicitaconRunController::Outcome LicitaconRunController::run(const LicitaconRun &run,
                                                            const QList<LicitaconFile> &files,
                                                            Marking marking)
{
    Outcome outcome;
    try {
        const OutputFolderLock folderLock(run.outputFolder, lockFileName(),
                                          LicitaconFiles::fileNames());
        // Taking the lock waits on the server: a stop meanwhile ends the run there.
        std::optional<LicitaconDatabaseLock> databaseLock;
        if (marking == Marking::AfterAllFiles)
            StoppedStatement::runBody(m_parts.observer,
                                      [&] { databaseLock.emplace(m_parts.connection); });
        const HeldRowWait::Shown waitShown({ExportRunWait::show(m_parts.observer),
                                            ExportRunWait::keepWaiting(m_parts.observer)});
        startRun();
        StoppedStatement::runBody(m_parts.observer,
                                  [&] { runFiles(run, files, marking, outcome); });
        reportOutcome(outcome);
    } catch (const ExportRunStopped &stopped) {
        outcome.stopped = true;
        endStopped(stopped);
    } catch (const InOutError &error) {
        m_parts.observer.addError(error.message());
        resetDisplay();
        throw;
    } catch (...) {
        resetDisplay();
        throw;
    }
    resetDisplay();
    return outcome;
}

// The checks before a run read the database too: a stop while they wait on the server ends the
// run before its first file, told as a stop after its checks would be.
std::optional<LicitaconRun>
LicitaconRunController::checkUnderStop(const std::function<std::optional<LicitaconRun>()> &check)
{
    std::optional<LicitaconRun> checked;
    try {
        StoppedStatement::runBody(m_parts.observer, [&] { checked = check(); });
    } catch (const ExportRunStopped &stopped) {
        // The rows of an earlier run are not this run's files.
        m_parts.observer.clearStatusRows();
        endStopped(stopped);
        return std::nullopt;
    }
    return checked;
}

void LicitaconRunController::endStopped(const ExportRunStopped &stopped)
{
    // A connection the stop gave up is released here; the next use attaches anew.
    if (stopped.connectionGivenUp())
        m_parts.connection.close();
    // A run that the end of the process stopped was cancelled by no one: whoever ends the
    // process says so.
    if (!m_parts.observer.endRequested())
        tellStop();
}

// One message says both that the run was cancelled and what it left on the disk.
void LicitaconRunController::tellStop()
{
    QString text = QStringLiteral("Operação Cancelada pelo Usuário!");
    const QString account = m_parts.observer.stopAccount();
    if (!account.isEmpty())
        text += QStringLiteral("\r\r") + account;
    Messages::dialog(text, Message::Type::Information);
}

void LicitaconRunController::startRun()
{
    LicitaconRunObserver &observer = m_parts.observer;
    observer.clearStatusRows();
    observer.showIdleProgress(LicitaconFiles::Count);
    observer.setRunning(true);
    observer.processEvents();
}

// Every file reads one snapshot of the database, so that files written minutes apart agree
// while users keep posting; what to mark is read in it too. The marks are then committed in a
// transaction of their own, as the snapshot reads only.
void LicitaconRunController::runFiles(const LicitaconRun &run, const QList<LicitaconFile> &files,
                                      Marking marking, Outcome &outcome)
{
    TransactionGuard snapshot(m_parts.connection,
                              TransactionOptions()
                                      .setIsolation(TransactionOptions::Isolation::Snapshot)
                                      .setAccess(TransactionOptions::Access::ReadOnly));
    loadUnicodeSupport();
    Written written = writeEachFile(run, files, outcome);
    if (marking == Marking::Never)
        return;
    const LicitaconSentCandidates closed = LicitaconSentMarking::withoutLeftOut(
            m_parts.connection,
            LicitaconSentMarking::closedAmong(m_parts.connection, run, written.sent),
            LicitaconSentMarking::byKey(m_parts.connection, run, written.leftOut),
            findingLog(outcome, written.leftOut));
    snapshot.commit();
    outcome.marked = markSent(run, closed, files.size());
}

// The engine's character-set module looks for its Unicode library the first time it upper-cases
// WIN1252 text, trying hundreds of library names (about half a second of CPU). The files that
// compare names (PESSOAS, the proposals) would carry it; the run pays it once before its first
// file instead.
void LicitaconRunController::loadUnicodeSupport()
{
    Query query(m_parts.connection,
                QStringLiteral("select upper(cast('a' as varchar(1) character set WIN1252)) "
                               "from RDB$DATABASE"));
    query.execute();
    query.next();
}

// The marks are one transaction: a marking that fails marks nothing, and says so beside the
// files the run wrote whole. A lost connection goes on as the engine told it: the run's account
// of a lost connection says what is on the disk and that nothing was marked, before the
// engine's text alone.
LicitaconSentMarking::Marked LicitaconRunController::markSent(const LicitaconRun &run,
                                                              const LicitaconSentCandidates &closed,
                                                              qsizetype filesWritten)
{
    try {
        return LicitaconSentMarking::MarcaEnviados(m_parts.connection, run, closed);
    } catch (const DatabaseError &error) {
        if (error.isConnectionLost())
            throw;
        throw DatabaseError(QStringLiteral("Os %1 arquivos do LicitaCon foram gravados completos, "
                                           "mas nenhuma licitação ou contrato foi marcado como "
                                           "enviado.")
                                            .arg(filesWritten)
                                    + QStringLiteral("\r\r") + error.message(),
                            error.sqlCode(), error.gdsCodes());
    }
}

// A record left out counts also when the log already holds a finding under its key.
ExportFindingSink LicitaconRunController::findingLog(Outcome &outcome,
                                                     LicitaconSentCandidates &leftOut)
{
    return [this, &outcome, &leftOut](const ExportFinding &finding) {
        if (finding.leftOutOf)
            leftOut.add(*finding.leftOutOf);
        if (!ExportErrorLog::GravaErroXML(m_parts.errorLog, finding.code, finding.type, finding.id,
                                          finding.error, finding.solution))
            return;
        outcome.findingsLogged = true;
        m_parts.observer.errorLogged();
    };
}

LicitaconRunController::Written
LicitaconRunController::writeEachFile(const LicitaconRun &run, const QList<LicitaconFile> &files,
                                      Outcome &outcome)
{
    Written written;
    const ExportFindingSink log = findingLog(outcome, written.leftOut);
    // Every header carries the entity's CNPJ.
    const auto cnpj = EntityGroup::cnpjFinding(run.entity.cnpj, run.entity.name);
    if (cnpj && !files.isEmpty())
        log(*cnpj);
    LicitaconFileFrame frame(run, m_parts.connection, m_parts.observer, log);
    const LicitaconFileContext context {
            run, frame, m_parts.connection, frame.findings(), frame.documents(), written.sent};
    QStringList fileNames;
    for (const LicitaconFile file : files) {
        if (hasFileRun(file))
            fileNames.append(LicitaconFiles::info(file).fileName());
    }
    m_parts.observer.setFilesToWrite(fileNames);
    for (const LicitaconFile file : files) {
        const auto fileRun = m_fileRuns.find(file);
        if (fileRun != m_fileRuns.end())
            outcome.exported = fileRun->second(context) || outcome.exported;
    }
    return written;
}

// The error log's view shows only after a run with findings.
void LicitaconRunController::reportOutcome(const Outcome &outcome)
{
    ExportOutcomeMessage::show(ExportOutcomeMessage::of(outcome.findingsLogged, outcome.exported));
    m_parts.observer.setErrorViewVisible(outcome.findingsLogged);
}

void LicitaconRunController::resetDisplay()
{
    m_parts.observer.showIdleProgress(LicitaconFiles::Count);
    m_parts.observer.setRunning(false);
}
