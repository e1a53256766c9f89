#pragma once

#include <QObject>

#include <functional>
#include <thread>

#include <signal.h>

// Turns SIGTERM and SIGINT (a session that ends, Ctrl+C in a terminal) into calls the program
// can act on. The signal handler records the first signal's number and writes it into a pipe;
// a watcher thread reads the pipe and calls onArrival at once, on the watcher thread (for what
// must not wait for the program's thread, such as cancelling a running statement), and again
// every tenth of a second until the instance goes, then onSignal on the thread that created the
// instance, from its event loop. Only the watcher takes the signals: the thread that creates the
// instance, and the threads it starts while the instance lives, block them, so a signal sent to
// the process interrupts none of them. While an instance
// lives the database client library leaves those signals to the program instead of shutting its
// connections down. One instance at a time; the previous handlers and the thread's signal mask are
// put back when it goes.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(int signalNumber)>;

    explicit TerminationSignals(Handler onSignal, QObject *parent = nullptr);
    ~TerminationSignals() override;

    // Called on the watcher thread for each signal and repeatedly after it; set before any
    // signal is expected.
    void setOnArrival(Handler onArrival) { m_onArrival = std::move(onArrival); }
    // Called once on the watcher thread when the process still runs giveUpAfter the first
    // signal: what it waits on does not answer (a server that stopped), and is given up.
    void setOnStuck(Handler onStuck) { m_onStuck = std::move(onStuck); }
    // Called once on the watcher thread when the process still runs lastResortAfter the first
    // signal (an attach that waits on a server that does not answer cannot be cancelled); it
    // is expected to end the process, see endProcessUnanswered().
    void setLastResort(Handler lastResort) { m_lastResort = std::move(lastResort); }
    static constexpr int giveUpAfter = 500;
    static constexpr int lastResortAfter = 1200;
    // Says on the error output that the database did not answer and ends the process at once
    // with 128 + the signal's number, as the signal would have ended it.
    [[noreturn]] static void endProcessUnanswered(int signalNumber);
    // The number of the first signal that arrived, 0 before any: read from any thread, it is
    // the signal itself that recorded it.
    static int firstSignal();

private:
    void watch();
    void actOnTheWait(int signalNumber, qint64 milliseconds);

    Handler m_onSignal;
    Handler m_onArrival;
    Handler m_onStuck;
    Handler m_lastResort;
    bool m_gaveUp = false;
    bool m_lastResortTaken = false;
    int m_readEnd = -1;
    sigset_t m_previousMask {};
    std::thread m_watcher;
};
