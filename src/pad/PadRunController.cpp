#include "PadRunController.h"

#include "CourtEntityCodeFill.h"
#include "PadErrorLog.h"
#include "PadFileFrame.h"
#include "PadFolderLock.h"
#include "PadRun.h"
#include "PadRunObserver.h"
#include "PadRunStopped.h"

#include "export/EntityGroup.h"
#include "export/ExportOutcome.h"
#include "export/ExportRunWait.h"
#include "export/StoppedStatement.h"
#include "shell/HeldRowWait.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/memory/FreedMemory.h"
#include "platform/text/InOutError.h"
#include "platform/ui/Messages.h"

#include <QDebug>

#include <utility>

PadRunController::PadRunController(const Parts &parts)
    : m_parts(parts)
{ }

void PadRunController::setItemRun(PadItem item, PadItemRun run)
{
    m_itemRuns[item] = std::move(run);
}

void PadRunController::setCloseDataSets(std::function<void()> closeDataSets)
{
    m_closeDataSets = std::move(closeDataSets);
}

void PadRunController::GERA_PAD(const PadRun &run)
{
    Outcome outcome;
    try {
        const PadFolderLock folderLock(run.outputFolder);
        const HeldRowWait::Shown waitShown({ExportRunWait::show(m_parts.observer),
                                            ExportRunWait::keepWaiting(m_parts.observer)});
        startRun();
        if (m_parts.observer.stopRequested()) {
            if (!m_parts.observer.endRequested())
                Messages::dialog(QStringLiteral("Operação Cancelada!"), Message::Type::Error);
        } else {
            StoppedStatement::runBody(m_parts.observer, [&] { runItems(run, outcome); });
            reportOutcome(outcome);
        }
    } catch (const PadRunStopped &stopped) {
        endStopped(stopped);
    } catch (const InOutError &error) {
        m_parts.observer.addError(error.message());
        failRun();
        throw;
    } catch (...) {
        failRun();
        throw;
    }
    finishRun(outcome);
}

// A failed run leaves the screen ready for another and the error log of its start saved.
void PadRunController::failRun()
{
    resetDisplay();
    if (!m_parts.errorLog.Active())
        return;
    try {
        PadErrorLog::save(m_parts.errorLog, m_parts.programFolder);
    } catch (const std::exception &error) {
        qWarning().noquote() << QString::fromUtf8(error.what());
    }
}

void PadRunController::startRun()
{
    PadRunObserver &observer = m_parts.observer;
    PadErrorLog::recreate(m_parts.errorLog, m_parts.programFolder);
    observer.showIdleProgress(PadFileItems::WriterCount);
    observer.clearStatusRows();
    observer.setErrorViewVisible(false);
    observer.setRunning(true);
    observer.processEvents();
}

// The checks before a run read the database too: a stop while they wait on the server ends the
// run before its first file, told as a stop of the run would be.
PadValidation PadRunController::checkUnderStop(const std::function<PadValidation()> &check)
{
    PadValidation checked;
    try {
        StoppedStatement::runBody(m_parts.observer, [&] { checked = check(); });
    } catch (const PadRunStopped &stopped) {
        endStopped(stopped);
        return {};
    }
    return checked;
}

void PadRunController::endStopped(const PadRunStopped &stopped)
{
    // A connection the stop gave up is released here; the next use attaches anew.
    if (stopped.connectionGivenUp())
        m_parts.connection.close();
    // A run that the end of the process stopped was cancelled by no one: whoever ends the
    // process says so.
    if (!m_parts.observer.endRequested())
        Messages::dialog(QStringLiteral("Operação Cancelada pelo Usuário!"),
                         Message::Type::Information);
}

// The mapping columns are filled and committed first; then every file reads one snapshot of the
// database, so that files written minutes apart agree while users keep posting. The snapshot
// also keeps what a previous-year writer stores in its work table for its own file; that is
// committed at the end, also after a stop, as it was stored whole.
void PadRunController::runItems(const PadRun &run, Outcome &outcome)
{
    const qint64 deductionCodes = fillDeductionCodes();
    CourtEntityCodeFill::fill(m_parts.connection, m_parts.lockDates,
                              deductionCodesStored(deductionCodes));
    TransactionGuard snapshot(m_parts.connection,
                              TransactionOptions()
                                      .setIsolation(TransactionOptions::Isolation::Snapshot)
                                      .setLockTimeout(0));
    try {
        writeItems(run, outcome);
    } catch (const PadRunStopped &stopped) {
        // A given-up connection commits nothing: what the snapshot stored is lost with it.
        if (!stopped.connectionGivenUp())
            snapshot.commit();
        throw;
    }
    snapshot.commit();
}

void PadRunController::writeItems(const PadRun &run, Outcome &outcome)
{
    const int entityType = readEntityType(run);
    const PadFindingSink findings = [this, &outcome](const PadFinding &finding) {
        if (PadErrorLog::GravaErroXML(m_parts.errorLog, finding.code, finding.type, finding.id,
                                      finding.error, finding.solution))
            outcome.findingsLogged = true;
    };
    PadFileFrame frame(run, m_parts.connection, m_parts.observer, findings);
    const PadItemContext context {run, frame, m_parts.connection, findings};
    QList<const PadItemInfo *> items;
    QStringList fileNames;
    for (const PadItemInfo &info : PadFileItems::all()) {
        if (m_itemRuns.count(info.item) == 0 || !itemApplies(info, run, entityType))
            continue;
        items.append(&info);
        for (const PadItemFile &file : info.files)
            fileNames.append(file.fileName);
    }
    m_parts.observer.setFilesToWrite(fileNames);
    // Every header carries the entity's CNPJ: checked once when the run writes a file.
    if (!items.isEmpty()) {
        if (const auto cnpj = EntityGroup::cnpjFinding(run.entity.cnpj, run.entity.name))
            findings(*cnpj);
    }
    for (const PadItemInfo *info : std::as_const(items)) {
        // What the loads and the items before freed is not kept beside this item's memory.
        FreedMemory::returnToSystem();
        outcome.exported = m_itemRuns.at(info->item)(context) || outcome.exported;
    }
    if (m_closeDataSets)
        m_closeDataSets();
}

void PadRunController::reportOutcome(const Outcome &outcome)
{
    ExportOutcomeMessage::show(ExportOutcomeMessage::of(outcome.findingsLogged, outcome.exported));
    if (outcome.findingsLogged)
        m_parts.observer.setErrorViewVisible(true);
}

bool PadRunController::itemApplies(const PadItemInfo &info, const PadRun &run, int entityType)
{
    if (!run.isChecked(info.item))
        return false;
    switch (info.condition) {
    case PadItemCondition::Always:
        return true;
    case PadItemCondition::EntityTypeNot2:
        return entityType != 2;
    case PadItemCondition::December:
        return run.isDecember();
    }
    return false;
}

// The error log is saved at the end of every run; the user sees it when it holds findings.
void PadRunController::finishRun(const Outcome &outcome)
{
    resetDisplay();
    PadErrorLog::save(m_parts.errorLog, m_parts.programFolder);
    if (outcome.findingsLogged)
        m_parts.observer.showErrorLog(m_parts.errorLog);
}

void PadRunController::resetDisplay()
{
    m_parts.observer.showIdleProgress(PadFileItems::WriterCount);
    m_parts.observer.setRunning(false);
}

// Committed on its own, before the court entity codes: the rows it filled.
qint64 PadRunController::fillDeductionCodes()
{
    if (!hasRows(QStringLiteral("select CODRE from RECORC_DEDUCOES where COD_TCE IS NULL")))
        return 0;
    const HeldRowWait::Subject subject(
            QStringLiteral("deduções da receita sem código no Tribunal"));
    Query update(m_parts.connection,
                 QStringLiteral(
                         "update RECORC_DEDUCOES set COD_TCE = '9'||CODRE  where COD_TCE IS NULL"));
    update.execute();
    return update.rowsAffected();
}

// What the deduction codes' fill stored, as a failure of the run's next step tells it; empty
// when it stored nothing.
QString PadRunController::deductionCodesStored(qint64 rows)
{
    if (rows == 0)
        return {};
    return rows == 1 ? QStringLiteral("o código no Tribunal de 1 dedução da receita "
                                      "(RECORC_DEDUCOES.COD_TCE)")
                     : QStringLiteral("o código no Tribunal de %1 deduções da receita "
                                      "(RECORC_DEDUCOES.COD_TCE)")
                               .arg(rows);
}

bool PadRunController::hasRows(const QString &select)
{
    Query query(m_parts.connection, select);
    query.execute();
    const bool found = query.next();
    query.close();
    return found;
}

// A group with a member of type 1 has type 1, any other group type 0.
int PadRunController::readEntityType(const PadRun &run)
{
    const bool group = run.entity.isGroup();
    Query query(m_parts.connection,
                group ? QStringLiteral("select TIPO from TABEMPRESA where tipo = 1 ")
                                + EntityGroup::memberCondition(run.entity.code)
                      : QStringLiteral("select TIPO, EMPRESA from TABEMPRESA where EMPRESA = ? "));
    if (!group)
        query.bind(0, run.entity.code);
    query.execute();
    const int type = query.next() ? query.value(u"TIPO").toInt() : 0;
    query.close();
    return type;
}
