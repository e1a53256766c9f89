#pragma once

#include "shell/TerminationSignals.h"

#include <QString>

// SIGTERM and SIGINT to a headless run. From construction on, a signal is only noted: the run
// asks requested() at its safe points (after each file, between its phases) and stops there,
// and the database engine keeps its connections working meanwhile, so that the run ends through
// its normal path: the file in progress is discarded, lock dates and marks stay as the database
// holds them, the connections are closed.
class RunInterruption
{
public:
    RunInterruption();

    // Lets a signal that arrived through; true once one did.
    bool requested();
    // True once a signal was let through, without looking for a new one.
    bool arrived() const { return m_signalNumber != 0; }
    // Says on the error output that the run was interrupted, and returns the exit status of a
    // process ended by that signal (128 + its number).
    int report(const QString &run) const;

private:
    int m_signalNumber = 0;
    TerminationSignals m_signals;
};
