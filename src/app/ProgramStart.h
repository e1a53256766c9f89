#pragma once

#include "shell/AttachWaitForm.h"
#include "shell/HeldRowWait.h"
#include "shell/StatementCancellation.h"
#include "shell/WaitFormDisplay.h"

#include <functional>
#include <memory>

class TDMImg;
class Tdm;
class TdmGeralKOVAL;
class TdmLicitacon;
class TdmPAD;
class TerminationSignals;

// The program's start after the application object exists: creates the data modules in their
// order (Tdm, TdmLicitacon, TdmPAD, TdmGeralKOVAL, TDMImg) into their globals, none of them
// opening data, owns them until the program ends and frees them in the reverse order.
class ProgramStart
{
public:
    ProgramStart();
    ~ProgramStart();
    ProgramStart(const ProgramStart &) = delete;
    ProgramStart &operator=(const ProgramStart &) = delete;

    // Runs the schema gate; when it passes, createMainForm() and then the message loop. When it
    // fails, the current-year connection is closed and the program ends without a main window.
    // A request to end the program, from here or from the loop, or SIGTERM or SIGINT, ends it;
    // any other error of the start goes to the global exception handler and ends it too.
    // Returns the exit code: non-zero after a fatal error, 128 + the signal's number after a
    // signal.
    int run(const std::function<void()> &createMainForm);

private:
    int runUntilTheEnd(const std::function<void()> &createMainForm);

    // Declared first, so that it outlives the signals' watcher that calls it.
    StatementCancellation m_cancellation;
    std::unique_ptr<TerminationSignals> m_termination;
    // The wait form shows a screen's write that waits for a record another user holds; a run
    // shows its own in its status label.
    HeldRowWait::Shown m_waitForm {WaitFormDisplay::display()};
    // An attach to a server that does not answer at once shows what it waits for, and its
    // "Cancelar" gives it up.
    AttachWaitForm m_attachWait;
    AttachWait::Shown m_attachWaitShown {m_attachWait};
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<TdmLicitacon> m_dmLicitacon;
    std::unique_ptr<TdmPAD> m_dmPAD;
    std::unique_ptr<TdmGeralKOVAL> m_dmGeralKOVAL;
    std::unique_ptr<TDMImg> m_DMImg;
};
