#include "TerminationSignals.h"

#include "platform/db/EngineSignalShutdown.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 2> handledSignals {SIGTERM, SIGINT};
std::array<struct sigaction, handledSignals.size()> s_previousActions {};
int s_writeEnd = -1;
// Written inside the signal: a lock-free atomic is safe there.
std::atomic<int> s_firstSignal {0};
static_assert(std::atomic<int>::is_always_lock_free);
// Wakes the watcher when the instance goes.
constexpr char stopWatching = 0;

// Runs inside the signal: only what is safe there. The first signal's number is kept where it
// arrived, so that no later signal and no other thread can take its place.
void recordSignal(int signalNumber)
{
    const int savedErrno = errno;
    int none = 0;
    s_firstSignal.compare_exchange_strong(none, signalNumber);
    const char number = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(s_writeEnd, &number, 1);
    errno = savedErrno;
}

// A signal ignored when the program started (SIGINT of a job started in the background, nohup)
// stays ignored.
void installHandlers()
{
    struct sigaction action = {};
    action.sa_handler = recordSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < handledSignals.size(); ++i) {
        sigaction(handledSignals[i], nullptr, &s_previousActions[i]);
        if (s_previousActions[i].sa_handler != SIG_IGN)
            sigaction(handledSignals[i], &action, nullptr);
    }
}

// Only our own handler is replaced by the one before it: a disposition set since the watch began
// (a run that ignores the signals while it says its last words and exits) stays, so that no
// signal finds the default action in between and kills the process.
void restoreHandlers()
{
    for (std::size_t i = 0; i < handledSignals.size(); ++i) {
        struct sigaction current = {};
        sigaction(handledSignals[i], nullptr, &current);
        if (current.sa_handler == recordSignal)
            sigaction(handledSignals[i], &s_previousActions[i], nullptr);
    }
}

sigset_t handledSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signalNumber : handledSignals)
        sigaddset(&set, signalNumber);
    return set;
}

// Takes the signals that came to this thread while it blocked them, so that none acts once the
// handlers are gone.
void discardPending()
{
    const sigset_t handled = handledSet();
    const timespec none {};
    while (sigtimedwait(&handled, nullptr, &none) > 0) { }
}

} // namespace

// The client library installs its own handlers when it first attaches a database and keeps
// calling the handler it found in place, so the program's handler sees every signal either way;
// the library only has to be told not to shut the connections down.
//
// The signals are blocked in this thread and so in every thread it starts from now on (the
// database engine's among them), and the watcher alone takes them. A signal handled on a thread
// ends the system call that thread waits in with EINTR and leaves that in errno; the engine
// (3.0) opens its shared files in a loop that repeats fstat() for as long as errno says EINTR,
// which a successful fstat() never clears, so a thread that later detached a database spun there
// for ever, holding the engine's machine-wide start lock.
TerminationSignals::TerminationSignals(Handler onSignal, QObject *parent)
    : QObject(parent)
    , m_onSignal(std::move(onSignal))
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    m_readEnd = ends[0];
    s_writeEnd = ends[1];
    s_firstSignal = 0;
    const sigset_t handled = handledSet();
    pthread_sigmask(SIG_BLOCK, &handled, &m_previousMask);
    m_watcher = std::thread([this, handled] {
        pthread_sigmask(SIG_UNBLOCK, &handled, nullptr);
        watch();
    });
    installHandlers();
    EngineSignalShutdown::setDeclined(true);
}

TerminationSignals::~TerminationSignals()
{
    if (m_readEnd < 0)
        return;
    restoreHandlers();
    EngineSignalShutdown::setDeclined(false);
    [[maybe_unused]] const ssize_t written = ::write(s_writeEnd, &stopWatching, 1);
    m_watcher.join();
    ::close(m_readEnd);
    ::close(std::exchange(s_writeEnd, -1));
    discardPending();
    pthread_sigmask(SIG_SETMASK, &m_previousMask, nullptr);
}

int TerminationSignals::firstSignal()
{
    return s_firstSignal.load();
}

void TerminationSignals::endProcessUnanswered(int signalNumber)
{
    std::fputs("O servidor de banco de dados não respondeu ao pedido de parada; o programa foi "
               "encerrado sem esperar por ele. Nenhum arquivo em gravação substituiu o anterior.\n",
               stderr);
    std::fflush(stderr);
    ::_exit(128 + signalNumber);
}

// After a signal, onArrival is called again every repeatInterval until the instance goes: a
// statement that started just after a cancellation found nothing to cancel is cancelled too.
// A process that still runs a while after the signal waits on something that does not answer.
void TerminationSignals::watch()
{
    constexpr int repeatInterval = 100;
    int signalled = 0;
    QElapsedTimer sinceSignal;
    while (true) {
        pollfd readable {m_readEnd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, signalled != 0 ? repeatInterval : -1);
        if (ready < 0 && errno == EINTR) {
            // The handlers below may enter the engine, which must not find EINTR in errno.
            errno = 0;
            continue;
        }
        if (ready < 0)
            return;
        if (ready == 0) {
            if (m_onArrival)
                m_onArrival(signalled);
            actOnTheWait(signalled, sinceSignal.elapsed());
            continue;
        }
        char number = 0;
        if (::read(m_readEnd, &number, 1) != 1 || number == stopWatching)
            return;
        if (signalled == 0)
            sinceSignal.start();
        signalled = number;
        if (m_onArrival)
            m_onArrival(number);
        if (m_onSignal)
            QMetaObject::invokeMethod(
                    this, [this, signalNumber = int(number)] { m_onSignal(signalNumber); },
                    Qt::QueuedConnection);
    }
}

void TerminationSignals::actOnTheWait(int signalNumber, qint64 milliseconds)
{
    if (milliseconds >= giveUpAfter && !std::exchange(m_gaveUp, true) && m_onStuck)
        m_onStuck(signalNumber);
    if (milliseconds >= lastResortAfter && !std::exchange(m_lastResortTaken, true) && m_lastResort)
        m_lastResort(signalNumber);
}
