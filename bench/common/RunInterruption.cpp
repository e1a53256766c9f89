/*
 * Links the termination-signal watcher to statement cancellation for a headless run. A signal
 * cancels, and if stuck abandons, the work on the registered connections. runPhases records how
 * the phases ended, and conclude turns that into the exit status and the last message once the
 * connections are closed.
 */
#include "RunInterruption.h"

#include "platform/db/DatabaseError.h"
#include "platform/text/LineBreaks.h"

#include <csignal>
#include <cstdio>

namespace {

QString signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    default:
        return QString::number(signalNumber);
    }
}

} // namespace

RunInterruption::RunInterruption()
{
    // Line-buffered stdout writes each console line out as soon as it ends.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    m_signals.emplace(nullptr);
    m_signals->setOnArrival([this](int) { m_cancellation.cancelAll(); });
    m_signals->setOnStuck([this](int) { m_cancellation.abandonAll(); });
    m_signals->setLastResort([this](int signalNumber) {
        // Before conclude, the watcher's last resort may end the process outright. Once concluded,
        // it leaves the closing message to finish.
        if (!m_concluded)
            TerminationSignals::endProcessUnanswered(signalNumber);
    });
}

// After the last check the signals stay ignored (the watcher leaves a disposition set since it
// began) for the rest of the process's exit.
RunInterruption::~RunInterruption()
{
    // The connections are forgotten before the watcher is destroyed.
    forgetConnections();
    m_signals.reset();
    if (m_concluded)
        ignoreSignals();
}

std::optional<int> RunInterruption::runPhases(const std::function<int()> &phases)
{
    int status = 1;
    try {
        status = phases();
    } catch (const DatabaseError &error) {
        // After a signal, the cancelled statement's error is kept only as text. conclude reports
        // the signal first, so that text is then unused.
        if (arrived() || error.isConnectionLost())
            m_connectionLost = error.message();
        else
            m_failure = std::current_exception();
    } catch (...) {
        // After a signal, any error is dropped, because the stop is what conclude reports.
        if (!arrived())
            m_failure = std::current_exception();
    }
    if (arrived() || m_connectionLost || m_failure)
        return std::nullopt;
    return status;
}

void RunInterruption::cancelOnSignal(std::vector<Connection *> connections)
{
    m_cancellation.cancelOn(std::move(connections));
}

void RunInterruption::forgetConnections()
{
    m_cancellation.forget();
}

int RunInterruption::report(const QString &run, const Progress &progress) const
{
    const int signalNumber = TerminationSignals::firstSignal();
    std::fprintf(stderr, "%s\n", qPrintable(message(run, signalNumber, progress)));
    // On Linux, SIGINT (2) gives 130 and SIGTERM (15) gives 143.
    return 128 + signalNumber;
}

// Ignoring first, then asking: a signal is either seen here or discarded, never lost between.
int RunInterruption::conclude(std::optional<int> status, const QString &run,
                              const Progress &progress)
{
    // Set before the signals are ignored, so the watcher's last resort no longer ends the process
    // while the message is written.
    m_concluded = true;
    ignoreSignals();
    if (arrived())
        return report(run, progress);
    if (m_connectionLost) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(connectionLostMessage(run, progress, *m_connectionLost)));
        return 1;
    }
    if (m_failure)
        std::rethrow_exception(RunStopAccount::failed(m_failure, run, progress));
    // An empty status with no recorded cause still ends with 1.
    return status.value_or(1);
}

void RunInterruption::ignoreSignals()
{
    std::signal(SIGTERM, SIG_IGN);
    std::signal(SIGINT, SIG_IGN);
}

QString RunInterruption::message(const QString &run, int signalNumber, const Progress &progress)
{
    return RunStopAccount::stopped(run, QStringLiteral("pelo sinal ") + signalName(signalNumber),
                                   progress);
}

QString RunInterruption::connectionLostMessage(const QString &run, const Progress &progress,
                                               const QString &reason)
{
    return RunStopAccount::connectionLost(run, progress) + u' '
           + RunStopAccount::engineText(LineBreaks::onOneLine(reason));
}
