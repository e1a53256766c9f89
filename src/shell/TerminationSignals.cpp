#include "TerminationSignals.h"

#include "platform/db/EngineSignalShutdown.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 2> handledSignals {SIGTERM, SIGINT};
std::array<struct sigaction, handledSignals.size()> s_previousActions {};
int s_writeEnd = -1;

// Runs inside the signal: only what is safe there.
void writeSignalNumber(int signalNumber)
{
    const int savedErrno = errno;
    const char number = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(s_writeEnd, &number, 1);
    errno = savedErrno;
}

// A signal that the database client library caught with handlers of its own, which it puts
// back when it attaches a database; it does not say which one it was.
void passEngineSignal()
{
    writeSignalNumber(SIGTERM);
}

// A signal ignored when the program started (SIGINT of a job started in the background, nohup)
// stays ignored.
void installHandlers()
{
    struct sigaction action = {};
    action.sa_handler = writeSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < handledSignals.size(); ++i) {
        sigaction(handledSignals[i], nullptr, &s_previousActions[i]);
        if (s_previousActions[i].sa_handler != SIG_IGN)
            sigaction(handledSignals[i], &action, nullptr);
    }
}

void restoreHandlers()
{
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        sigaction(handledSignals[i], &s_previousActions[i], nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int signalNumber)> onSignal,
                                       QObject *parent)
    : QObject(parent)
    , m_onSignal(std::move(onSignal))
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_readEnd = ends[0];
    s_writeEnd = ends[1];
    m_notifier = new QSocketNotifier(m_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    installHandlers();
    EngineSignalShutdown::setDeclined(true, passEngineSignal);
}

TerminationSignals::~TerminationSignals()
{
    if (m_readEnd < 0)
        return;
    restoreHandlers();
    EngineSignalShutdown::setDeclined(false);
    delete m_notifier;
    ::close(m_readEnd);
    ::close(std::exchange(s_writeEnd, -1));
}

void TerminationSignals::readSignal()
{
    char number = 0;
    while (::read(m_readEnd, &number, 1) == 1) {
        if (m_onSignal)
            m_onSignal(number);
    }
}
