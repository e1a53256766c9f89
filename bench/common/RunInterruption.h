#pragma once

#include "shell/StatementCancellation.h"
#include "shell/TerminationSignals.h"

#include "export/RunStopAccount.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

class Connection;

// SIGTERM and SIGINT to a headless run. The signal is recorded where it arrives, and at once
// the statement or lock wait in progress on the run's connections is cancelled, so that the run
// stops within a second wherever it is: the run asks arrived() at its safe points (every line,
// every file, between phases) and ends through its normal path, where the file in progress is
// discarded, lock dates and marks stay as the database holds them and the connections are
// closed. The database engine keeps the connections working meanwhile. A server that answers
// not even the cancellation is given up: the run's connections to it are closed on this side,
// so that the run fails there as on a lost connection and still ends through its normal path. The
// run's last check, conclude(), comes once its connections are closed: a signal that came at any
// moment before it is told with what was done; from there to the process's exit the signals are
// ignored.
//
// The console lines a run prints are its account of what it did: each is written out as it is
// printed, so that a process that ends on a signal loses none of them.
class RunInterruption
{
public:
    RunInterruption();
    ~RunInterruption();
    RunInterruption(const RunInterruption &) = delete;
    RunInterruption &operator=(const RunInterruption &) = delete;

    // The connections a signal cancels, from now until forgetConnections(); they must live that
    // long.
    void cancelOnSignal(std::vector<Connection *> connections);
    void forgetConnections();

    // True once a signal arrived; safe from any thread.
    bool arrived() const { return TerminationSignals::firstSignal() != 0; }

    // Runs the phases and returns their exit status, or nothing once a signal arrived, the
    // connection to the database was lost or a phase failed. A phase that a signal ended fails
    // with the error of its cancelled statement, and one that lost its connection with the
    // engine's error of the connection: the stop is what the run reports then (conclude()), so
    // that error is not passed on. Any other error is kept for conclude(), which passes it on
    // with what the run left on the disk.
    std::optional<int> runPhases(const std::function<int()> &phases);

    // What the run had done when the signal came.
    using Progress = RunStopAccount::Progress;
    // What a run stopped by the signal says about itself.
    static QString message(const QString &run, int signalNumber, const Progress &progress);
    // What a run that lost its connection to the database says about itself; reason: the
    // engine's text.
    static QString connectionLostMessage(const QString &run, const Progress &progress,
                                         const QString &reason);

    // The run's exit status, decided once the run is over and its connections are closed: the
    // run's own status (none: a signal ended it), or, when a signal arrived at any moment
    // before, 128 + the signal's number, after saying on the error output that the run was
    // interrupted, by which signal, what is on the disk and what is not. A signal that comes after
    // the work was committed is told the same way, the message saying that every file was written
    // and what was marked, and the process still ends with 128 + its number: it was asked to stop.
    // A run that lost its connection says so the same way, naming what is on the disk, and ends
    // with status 1. A run that failed raises its error again, with the account of what is on
    // the disk after its text once the run had begun its files. From here to the process's exit
    // SIGTERM and SIGINT are ignored, so that the last words said stand.
    int conclude(std::optional<int> status, const QString &run, const Progress &progress);

private:
    // Says on the error output that the run was interrupted, by which signal, what is on the
    // disk and what is not, and returns the exit status of a process ended by that signal
    // (128 + its number).
    int report(const QString &run, const Progress &progress) const;
    static void ignoreSignals();

    // Declared first, so that it outlives the signals' watcher that calls it.
    StatementCancellation m_cancellation;
    std::optional<TerminationSignals> m_signals;
    // Read by the signals' watcher, which leaves a run that is saying its last words alone.
    std::atomic<bool> m_concluded = false;
    // The engine's text of the error with which the connection was lost, if it was.
    std::optional<QString> m_connectionLost;
    // The error with which a phase failed, if one did.
    std::exception_ptr m_failure;
};
