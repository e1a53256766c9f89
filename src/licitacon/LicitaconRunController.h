#pragma once

#include "LicitaconFileContext.h"
#include "LicitaconFiles.h"
#include "LicitaconRun.h"
#include "LicitaconSentCandidates.h"
#include "LicitaconSentMarking.h"

#include <QList>

#include <functional>
#include <map>
#include <optional>

class ClientDataSet;
class Connection;
class ExportRunStopped;
class LicitaconRunObserver;

// Carries a validated LicitaCon run (GERA_LICITACON): resets the display, runs the writers of
// the 22 files in their order, all reading one snapshot of the database, then, when every file
// was written, marks what was sent whole (a finding of a record left out names what it belongs
// to), and reports the outcome in one message. A file whose writer
// is not registered is skipped. A run that marks holds the database's LicitaCon lock from
// before its first file until its marks are committed.
class LicitaconRunController
{
public:
    // What a run works on; all of it belongs to the caller.
    struct Parts
    {
        Connection &connection;
        LicitaconRunObserver &observer;
        // cdsXML_Erros, defined and emptied by the check before the run.
        ClientDataSet &errorLog;
    };

    // What a run did, for the headless driver.
    struct Outcome
    {
        bool exported = false;
        bool findingsLogged = false;
        bool stopped = false;
        LicitaconSentMarking::Marked marked;
    };

    explicit LicitaconRunController(const Parts &parts);

    void setFileRun(LicitaconFile file, LicitaconFileRun run);
    bool hasFileRun(LicitaconFile file) const { return m_fileRuns.count(file) > 0; }
    // Forgets every registered file: a run then writes only files registered afterwards.
    void clearFileRuns() { m_fileRuns.clear(); }

    // Runs the export and the sent marking. Returns after success, after finding nothing and
    // after a stop; other errors propagate once the display is reset. A file that cannot be
    // written, an output folder another run holds, or a database on which another run marks
    // raises InOutError, whose message also goes to the error list.
    Outcome GERA_LICITACON(const LicitaconRun &run);
    // Writes only the given files, in the run's order, and marks nothing.
    Outcome writeFiles(const LicitaconRun &run, const QList<LicitaconFile> &files);
    // Runs a run's checks under its stop: the run they return, or none when they found an error
    // or a stop ended them (the stop then told as a run's).
    std::optional<LicitaconRun>
    checkUnderStop(const std::function<std::optional<LicitaconRun>()> &check);

    static QString lockFileName() { return QStringLiteral("GERACAO_LICITACON.LCK"); }
    // How a run is named where it tells that it stopped.
    static QString runTitle() { return QStringLiteral("Geração dos arquivos do LicitaCon"); }
    // What a run that stopped before its marks says of them.
    static QString nothingMarked() { return QStringLiteral("nada foi marcado como enviado"); }

private:
    enum class Marking { AfterAllFiles, Never };

    Outcome run(const LicitaconRun &run, const QList<LicitaconFile> &files, Marking marking);
    void runFiles(const LicitaconRun &run, const QList<LicitaconFile> &files, Marking marking,
                  Outcome &outcome);
    LicitaconSentMarking::Marked markSent(const LicitaconRun &run,
                                          const LicitaconSentCandidates &closed,
                                          qsizetype filesWritten);
    // What the files' writers noted as written, and what the records the files left out belong
    // to.
    struct Written
    {
        LicitaconSentCandidates sent;
        LicitaconSentCandidates leftOut;
    };
    Written writeEachFile(const LicitaconRun &run, const QList<LicitaconFile> &files,
                          Outcome &outcome);
    // Logs a finding in the error log and notes what a record it left out belongs to.
    ExportFindingSink findingLog(Outcome &outcome, LicitaconSentCandidates &leftOut);
    void startRun();
    void loadUnicodeSupport();
    void endStopped(const ExportRunStopped &stopped);
    void tellStop();
    void reportOutcome(const Outcome &outcome);
    void resetDisplay();

    Parts m_parts;
    std::map<LicitaconFile, LicitaconFileRun> m_fileRuns;
};
