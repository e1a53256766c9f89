#pragma once

// Held by a screen for the length of an export run. While any lock is held the main window
// refuses to open another module, to close the running screen and to end the program, because
// the run's screen and data module must stay in place until it finishes. Locks nest; used from
// the GUI thread only.
//
//     RunLock lock;        // scope: the whole run
//     dmPAD->GERA_PAD();
class RunLock
{
public:
    RunLock();
    ~RunLock();
    RunLock(const RunLock &) = delete;
    RunLock &operator=(const RunLock &) = delete;

    static bool isHeld() { return s_holders > 0; }

private:
    static int s_holders;
};
