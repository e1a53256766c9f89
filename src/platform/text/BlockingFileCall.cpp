#include "BlockingFileCall.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include <pthread.h>
#include <signal.h>

namespace {

// How long the caller sleeps between two rounds of window events while the call runs.
constexpr auto eventRound = std::chrono::milliseconds(10);

bool onApplicationThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && application->inherits("QGuiApplication")
           && !QCoreApplication::closingDown() && application->thread() == QThread::currentThread();
}

// The program's termination signals are taken by a watcher of their own, never by this thread.
void blockTerminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

struct CallState
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr error;

    bool waitFor(std::chrono::milliseconds time)
    {
        std::unique_lock lock(mutex);
        return ended.wait_for(lock, time, [this] { return done; });
    }
};

} // namespace

void BlockingFileCall::run(const std::function<void()> &call)
{
    if (!onApplicationThread()) {
        call();
        return;
    }
    CallState state;
    std::thread worker([&state, &call] {
        blockTerminationSignals();
        try {
            call();
        } catch (...) {
            state.error = std::current_exception();
        }
        const std::lock_guard lock(state.mutex);
        state.done = true;
        state.ended.notify_one();
    });
    try {
        while (!state.waitFor(eventRound))
            QCoreApplication::processEvents();
    } catch (...) {
        worker.join();
        throw;
    }
    worker.join();
    if (state.error)
        std::rethrow_exception(state.error);
}
