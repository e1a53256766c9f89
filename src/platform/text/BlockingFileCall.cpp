#include "BlockingFileCall.h"

#include "platform/text/WorkerThreads.h"

#include <QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// How long the caller sleeps between two rounds of window events while the call runs.
constexpr auto eventRound = std::chrono::milliseconds(10);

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
    if (!WorkerThreads::onApplicationThread()) {
        call();
        return;
    }
    CallState state;
    std::thread worker([&state, &call] {
        WorkerThreads::blockTerminationSignals();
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
