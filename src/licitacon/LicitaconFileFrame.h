#pragma once

#include "LicitaconBaseAccount.h"
#include "LicitaconDocuments.h"
#include "LicitaconFiles.h"

#include "export/ExportFileState.h"
#include "export/ExportFinding.h"

#include <QString>

class AnsiLineSpool;
class Connection;
class LicitaconFileWriter;
class LicitaconRunObserver;
struct LicitaconRun;

// The frame every LicitaCon file is written in: status row, the writer's record lines streamed
// from its statement, the account of its base rows (LicitaconBaseAccount), the header line with
// the count of lines as written (or the writer's own record count plus the header), the file's
// state, the status row completed, and the stop check. The records are held on disk until their
// count is known, and the file appears under its name only once complete, replacing the older
// one; the documents its writer saved are on the disk before it.
// It reads the run it is given and reports to the observer; it owns neither.
class LicitaconFileFrame
{
public:
    // findingLog: where the run's findings are logged.
    LicitaconFileFrame(const LicitaconRun &run, Connection &connection,
                       LicitaconRunObserver &observer, const ExportFindingSink &findingLog);
    // Its finding sink refers to the frame itself.
    LicitaconFileFrame(const LicitaconFileFrame &) = delete;
    LicitaconFileFrame &operator=(const LicitaconFileFrame &) = delete;

    // Writes the writer's file into the run's output folder; true when its statement returned
    // records. Raises InOutError naming the file and the reason when it cannot be written, and
    // ExportRunStopped after the file when a stop was requested, or at once, the file
    // discarded, when the process is asked to end.
    bool write(LicitaconFile file, LicitaconFileWriter &writer);

    // Where writers report findings: logged, and the file being written ends as incorrect.
    const ExportFindingSink &findings() const { return m_findings; }
    // Where writers save their documents.
    LicitaconDocuments &documents() { return m_documents; }

private:
    // The line count the header declares: the writer's record count less the records left out
    // plus the header when it counts them, else the file's lines.
    qint64 headerCount(LicitaconFileWriter &writer, qint64 lineCount, int leftOut);
    // The writer's base rows, held against the records written and reported.
    void accountForBase(LicitaconFileWriter &writer, const QString &tipo, qint64 recordsWritten);
    void writeFile(const QString &path, AnsiLineSpool &records, qint64 lineCount);
    ExportFileState finishedState(bool hadRecords) const;
    void checkEnd();
    void checkStop();

    const LicitaconRun &m_run;
    Connection &m_connection;
    LicitaconRunObserver &m_observer;
    ExportFindingSink m_findings;
    LicitaconDocuments m_documents;
    bool m_fileHasFindings = false;
    LicitaconBaseAccount m_baseAccount;
};
