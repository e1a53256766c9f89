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

// SIGTERM (a session that ends) and SIGINT end the program as closing its window does: a run
// in progress is asked to stop after its current file, the open screens close through their own
// close (where some keep what was typed), the event loops end, and the data modules close their
// connections on the way out.
void endOnSignal()
{
    RunLock::requestStop();
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

} // namespace

// The signals are handled from before the first connection until the data modules have closed
// theirs.
ProgramStart::ProgramStart()
    : m_termination(std::make_unique<TerminationSignals>([this](int) {
        m_signalled = true;
        endOnSignal();
    }))
{
    setAtivaAppExceptionHook(AtivaAppException);
    m_dm = create(dm);
    m_dmLicitacon = create(dmLicitacon);
    m_dmPAD = create(dmPAD);
    m_dmGeralKOVAL = create(dmGeralKOVAL);
    m_DMImg = create(DMImg);
}

ProgramStart::~ProgramStart()
{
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
    try {
        if (!VerificaVersaoBanco(true)) {
            dm->Conexao.close();
            return 0;
        }
        createMainForm();
    } catch (const ProgramTermination &termination) {
        return termination.exitStatus();
    } catch (...) {
        handleUncaughtException(nullptr, std::current_exception());
        return startFailedExitCode;
    }
    // A signal handled in a dialog of the start ended only that dialog's loop.
    return m_signalled ? 0 : QCoreApplication::exec();
}
