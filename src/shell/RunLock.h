#pragma once

#include <atomic>
#include <functional>
#include <vector>

// Held by a screen for the length of an export run. While any lock is held the main window
// refuses to open another module, to close the running screen and to end the program, because
// the run's screen and data module must stay in place until it finishes. A request to end the
// program from outside (a signal) asks the runs to stop instead, through the stop action each
// lock was given (what the run's "Cancelar" does). Locks nest; used from the GUI thread only.
//
//     RunLock lock([this] { btnPararClick(); });    // scope: the whole run
//     dmPAD->GERA_PAD();
class RunLock
{
public:
    explicit RunLock(std::function<void()> stop = {});
    ~RunLock();
    RunLock(const RunLock &) = delete;
    RunLock &operator=(const RunLock &) = delete;

    static bool isHeld() { return !s_holders.empty(); }
    // The same, safe from any thread (the watcher of the signals).
    static bool anyRunInProgress() { return s_heldCount.load() > 0; }
    // Asks every run that holds a lock to stop.
    static void requestStop();
    // Whether the runs still holding a lock were asked to stop: they are on their way out.
    static bool stopRequested() { return s_stopRequested; }
    // How a stop reaches the statement a run waits on: the program's cancellation of the
    // statements in flight on its connections, the one a signal uses. Set by the program's start.
    static void setStatementCancellation(std::function<void()> cancel);
    // A run's "Cancelar": the statement the run waits on ends at once (the run then stops), so
    // that the stop does not wait for the engine.
    static void cancelStatements();

private:
    std::function<void()> m_stop;
    static std::vector<RunLock *> s_holders;
    static std::atomic<int> s_heldCount;
    static bool s_stopRequested;
    static std::function<void()> s_cancelStatements;
};
