#include "ProgramStart.h"

#include "licitacon/TdmLicitacon.h"
#include "pad/TdmPAD.h"
#include "shell/AppException.h"
#include "shell/DiretorioIni.h"
#include "shell/ProgramTermination.h"
#include "shell/RunLock.h"
#include "shell/TDMImg.h"
#include "shell/Tdm.h"
#include "shell/TdmGeralKOVAL.h"
#include "shell/TerminationSignals.h"
#include "shell/VerificaVersaoBanco.h"

#include <QApplication>

namespace {

template<typename Module>
std::unique_ptr<Module> create(Module *&global)
{
    auto module = std::make_unique<Module>();
    global = module.get();
    return module;
}

template<typename Module>
void release(std::unique_ptr<Module> &module, Module *&global)
{
    global = nullptr;
    module.reset();
}

constexpr int startFailedExitCode = 1;
// A program ended by a signal exits with 128 + the signal's number, as a shell reports it.
constexpr int signalExitBase = 128;

// SIGTERM (a session that ends) and SIGINT end the program as closing its window does: a run
// in progress is asked to stop as its "Cancelar" asks it (the statement it waits on was already
// cancelled) and the event loops end. The signal may arrive inside a handler of a screen (a
// message box open over a save): the screens close only once every handler has returned (see
// run()), never under one that still works on the screen's data.
void endOnSignal()
{
    RunLock::requestStop();
    QCoreApplication::exit(0);
}

} // namespace

// The signals are handled from before the first connection until the data modules have closed
// theirs. During a PAD or LicitaCon run a signal also cancels the statement the run waits on, as
// the headless runs do, so that the run stops at once and not at its next line. A program still
// running a while after the signal waits on a server that does not answer: its connections to
// the server are given up, and, when even that does not end it (an attach in progress), the
// process ends there.
ProgramStart::ProgramStart()
    : m_termination(std::make_unique<TerminationSignals>([](int) { endOnSignal(); }))
{
    m_termination->setOnArrival([this](int) {
        if (RunLock::anyRunInProgress())
            m_cancellation.cancelAll();
    });
    m_termination->setOnStuck([this](int) { m_cancellation.abandonAll(); });
    m_termination->setLastResort(&TerminationSignals::endProcessUnanswered);
    setAtivaAppExceptionHook(AtivaAppException);
    m_dm = create(dm);
    m_cancellation.cancelOn(m_dm->connections());
    RunLock::setStatementCancellation([this] { m_cancellation.cancelAll(); });
    m_dmLicitacon = create(dmLicitacon);
    m_dmPAD = create(dmPAD);
    m_dmGeralKOVAL = create(dmGeralKOVAL);
    m_DMImg = create(DMImg);
}

ProgramStart::~ProgramStart()
{
    RunLock::setStatementCancellation({});
    m_cancellation.forget();
    release(m_DMImg, DMImg);
    release(m_dmGeralKOVAL, dmGeralKOVAL);
    release(m_dmPAD, dmPAD);
    release(m_dmLicitacon, dmLicitacon);
    // A save that kept its transaction open rolls it back while the connection still exists.
    Transacao.reset();
    release(m_dm, dm);
}

int ProgramStart::run(const std::function<void()> &createMainForm)
{
    const int status = runUntilTheEnd(createMainForm);
    const int signalNumber = TerminationSignals::firstSignal();
    if (signalNumber == 0)
        return status;
    // The open screens close through their own close (where some keep what was typed); the
    // data modules close their connections on the way out.
    QApplication::closeAllWindows();
    return signalExitBase + signalNumber;
}

int ProgramStart::runUntilTheEnd(const std::function<void()> &createMainForm)
{
    try {
        if (!VerificaVersaoBanco(true)) {
            dm->Conexao.close();
            return 0;
        }
        createMainForm();
    } catch (const ProgramTermination &termination) {
        return termination.exitStatus();
    } catch (...) {
        if (TerminationSignals::firstSignal() != 0)
            return 0;
        handleUncaughtException(nullptr, std::current_exception());
        return startFailedExitCode;
    }
    // A signal handled in a dialog of the start ended only that dialog's loop.
    return TerminationSignals::firstSignal() != 0 ? 0 : QCoreApplication::exec();
}
