#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

// A headless run (one of the bench drivers) writing into an output folder, in a process of its
// own: read line by line as it prints, signalled as the end of a session or a Ctrl+C would
// signal it, and waited for.
class HeadlessRunProcess
{
public:
    // The driver is given the arguments and then the output option and the folder; the run's
    // files are the files of the folder that match the name filters.
    HeadlessRunProcess(const QString &program, const QStringList &arguments,
                       const QString &outputFolder,
                       const QString &outputOption = QStringLiteral("--output"),
                       const QStringList &nameFilters
                       = {QStringLiteral("*.txt"), QStringLiteral("*.TXT")});

    // A stop acts within a second; the tests allow two for a busy machine.
    static constexpr qint64 stopMilliseconds = 2000;
    static const char *signalName(int signalNumber);

    // Runs started from now on skip the leak check of a sanitized build at their exit, which
    // takes seconds and is no part of how fast a run stops; the runs let go to their end are
    // checked for leaks by the tests that time them.
    static void skipLeakCheckAtExit();

    // The line the drivers print once the database is open and the signals are theirs.
    static constexpr const char *opened = "Database ";
    bool waitUntilOpen() { return waitForLine(opened); }

    // Waits until the run prints a line that starts with start; false when the run ends first
    // or a minute passes.
    bool waitForLine(const QByteArray &start);
    // For a run let go to its end: the milliseconds from the line that starts with opened to the
    // one that starts with done; nullopt when either never comes or the run does not end well.
    std::optional<qint64> timeOfWholeRun(const QByteArray &opened, const QByteArray &done);
    // Sends the signal the given time from now; true when the run had not printed a line that
    // starts with done by then, so that the signal came inside the run and not on its way out.
    bool signalAfter(qint64 milliseconds, int signalNumber, const QByteArray &done);
    void signal(int signalNumber);

    // A moment of a run at which a test sends a signal: a fraction of a whole run's time after
    // the line that starts with opened, or, with none, once the run printed the line that
    // starts with done.
    struct SignalMoment
    {
        std::optional<double> fraction;
        int signalNumber;
    };
    // Waits for the opened line and then for the moment, and sends the moment's signal. Says
    // when that was, for the test's messages; nothing when the run never got there.
    std::optional<std::string> signalAt(const SignalMoment &moment, qint64 runMilliseconds,
                                        const QByteArray &done);
    // True when signalAt() sent the signal once the run had printed its done line (a run may be
    // quicker than the one measured) and the run then ended first, as a run without a signal
    // ends.
    bool endedBeforeTheSignal();
    // Waits for the end of the run and keeps what it printed; false after two minutes.
    bool finish();
    // The milliseconds from the last signal sent to the end of the run, once finished.
    qint64 millisecondsFromSignalToEnd() const { return m_signalToEnd; }

    bool crashed() const { return m_process.exitStatus() == QProcess::CrashExit; }
    int exitCode() const { return m_process.exitCode(); }
    QString errors() const { return m_errors; }
    // What the run printed, for a run that did not go as expected.
    QString said();

    // The run's files in the output folder, sorted.
    QStringList outputFiles() const;
    const QString &outputFolder() const { return m_output; }
    // The files that the message of a stopped run names as written completely, sorted.
    QStringList filesSaidWritten() const;

    // Expects of a finished run that a signal stopped: it ended within the time allowed, did not
    // crash, ended with the signal's status (128 + its number) and said "<run> interrompida
    // pelo sinal <name>", naming as written exactly the run's files in the folder, none of
    // them cut short; and no one said the run was cancelled.
    void expectStoppedBy(int signalNumber, const std::string &run, const QStringList &cutFiles,
                         const std::string &when);

    // Expects of a stopped run that was to write filesToWrite files that it says no further file
    // was generated exactly when a file was left: neither written nor the one discarded.
    void expectFilesLeftSaid(int filesToWrite, const std::string &when) const;

    // Expects of a finished run that rows another user held ended: it did not crash, exited 1
    // and said the locked-record text naming the record ("Registro: <record>") with the note of
    // what the run left as it was, and none of the engine's words for a deadlock or a lock
    // time-out.
    void expectEndedOnALockedRecord(const std::string &record, const std::string &note,
                                    const std::string &when);

    // The run's files in the output folder that whole(name, bytes) finds not whole.
    QStringList filesNotWhole(
            const std::function<bool(const QString &name, const QByteArray &bytes)> &whole) const;

private:
    // A line of what the run printed, kept for said().
    QByteArray readLine();

    QString m_output;
    QStringList m_nameFilters;
    QProcess m_process;
    QString m_console;
    QString m_errors;
    QElapsedTimer m_sinceSignal;
    qint64 m_signalToEnd = -1;
    bool m_signalAfterDone = false;
};
