/*
 * Writes one LicitaCon file end to end. Its records are spooled while the writer's body runs under
 * the stop-aware runner; then the base rows are accounted for and the documents made durable. Only
 * after that is the header, with the now known count, written and the spool appended. The frame's
 * finding sink wraps the run's log: it marks the current file and passes each leftOutOf to the
 * base account. End requests are checked before and after the body, and stop requests only once
 * the file is complete.
 */
#include "LicitaconFileFrame.h"

#include "LicitaconFileBody.h"
#include "LicitaconFileWriter.h"
#include "LicitaconRun.h"
#include "LicitaconRunObserver.h"
#include "LicitaconValues.h"

#include "export/ExportFileBody.h"
#include "export/ExportFileStatus.h"
#include "export/ExportRunStopped.h"
#include "export/StoppedStatement.h"

#include "platform/db/RowCursor.h"
#include "platform/fs/WindowsPath.h"
#include "platform/text/AnsiLineSpool.h"
#include "platform/text/AnsiTextWriter.h"
#include "platform/text/FileWriteError.h"

LicitaconFileFrame::LicitaconFileFrame(const LicitaconRun &run, Connection &connection,
                                       LicitaconRunObserver &observer,
                                       const ExportFindingSink &findingLog)
    : m_run(run)
    , m_connection(connection)
    , m_observer(observer)
    , m_findings([this, findingLog](const ExportFinding &finding) {
        // Reset at the start of each write(); any finding, DOC01 and BAS01 included, makes the
        // file Incorrect.
        m_fileHasFindings = true;
        if (finding.leftOutOf)
            m_baseAccount.noteLeftOut(*finding.leftOutOf);
        findingLog(finding);
    })
    , m_documents(run.outputFolder, m_findings, [&observer] { observer.documentSaved(); })
{ }

bool LicitaconFileFrame::write(LicitaconFile file, LicitaconFileWriter &writer)
{
    checkEnd();
    const LicitaconFileInfo &info = LicitaconFiles::info(file);
    const int row = m_observer.addStatusRow(info.fileName());
    m_observer.processEvents();
    const QString path = m_run.outputFolder + info.fileName();
    m_fileHasFindings = false;
    AnsiLineSpool records;
    if (!records.open())
        throw fileWriteError(path, records.errorString());
    m_observer.setStatusTitle(info.title);
    m_observer.setPartProgress(0, 0);
    ExportFileBody body(
            m_connection,
            [&records, &path](QStringView line) {
                if (!records.writeLine(line))
                    throw fileWriteError(path, records.errorString());
            },
            m_observer);
    LicitaconFileBody fileBody(body, info.name, m_findings);
    StoppedStatement::runBody(m_observer, [&] {
        writer.writeBody(fileBody);
        // Here the line count holds the record lines only; the header is not yet added.
        accountForBase(writer, info.name, body.lineCount());
    });
    m_documents.makeDurable();
    // The header is a line of the file besides the records.
    const qint64 lineCount = body.lineCount() + 1;
    const qint64 declaredCount = headerCount(writer, lineCount, fileBody.leftOut());
    checkEnd();
    writeFile(path, records, declaredCount);
    m_observer.stepTotalProgress();
    const ExportFileState state = finishedState(body.hadRecords());
    if (state != ExportFileState::NoRecords)
        m_observer.setStatusDetails(row, ExportFileStatus::of(path, int(lineCount), m_run.today));
    m_observer.setStatusState(row, state);
    checkStop();
    return body.hadRecords();
}

// E.g. a writer counting 10 records with 2 left out for nulls declares 10 - 2 + 1 = 9 lines; with
// neither a count nor a count statement, the declared count is the lines as written: records plus
// header.
qint64 LicitaconFileFrame::headerCount(LicitaconFileWriter &writer, qint64 lineCount, int leftOut)
{
    if (const std::optional<qint64> counted = writer.countedRecords())
        return *counted - leftOut + 1;
    const std::optional<NamedStatement> count = writer.countStatement();
    if (!count)
        return lineCount;
    RowCursor cursor(m_connection, *count);
    cursor.open();
    // An empty count result reads as zero records, which gives 1 - leftOut.
    const qint64 records = cursor.next() ? cursor.integer(0) : 0;
    cursor.close();
    return records - leftOut + 1;
}

void LicitaconFileFrame::accountForBase(LicitaconFileWriter &writer, const QString &tipo,
                                        qint64 recordsWritten)
{
    m_baseAccount.check(m_connection, writer.baseRows(), tipo, recordsWritten, m_findings);
}

void LicitaconFileFrame::writeFile(const QString &path, AnsiLineSpool &records, qint64 lineCount)
{
    // The header goes first although its count was known only after the records; that is why the
    // records were spooled.
    AnsiTextWriter file(WindowsPath::toLocal(path));
    if (!file.open()
        || !file.writeLine(LicitaconValues::headerLine(m_run.CabecalhoLicitaCon, lineCount)))
        throw fileWriteError(path, file.errorString());
    if (!records.appendTo(file))
        throw fileWriteError(path, records.errorString());
    if (!file.close())
        throw fileWriteError(path, file.errorString());
}

ExportFileState LicitaconFileFrame::finishedState(bool hadRecords) const
{
    // A file without records stays NoRecords even when findings were logged for it.
    if (!hadRecords)
        return ExportFileState::NoRecords;
    return m_fileHasFindings ? ExportFileState::Incorrect : ExportFileState::Written;
}

// A statement cancelled by the end of the process may have left the records short, also where
// a writer took the failure as a finding: the file is never put in place.
void LicitaconFileFrame::checkEnd()
{
    if (m_observer.endRequested())
        throw ExportRunStopped();
}

void LicitaconFileFrame::checkStop()
{
    // Events are processed first, so a stop asked for during this file is seen.
    m_observer.processEvents();
    if (m_observer.stopRequested())
        throw ExportRunStopped();
}
