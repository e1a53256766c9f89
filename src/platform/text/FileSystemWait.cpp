#include "platform/text/FileSystemWait.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <future>

namespace {

// How long the caller sleeps between two rounds of window events while the call runs.
constexpr auto eventRound = std::chrono::milliseconds(10);

bool onApplicationThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && application->inherits("QGuiApplication")
           && !QCoreApplication::closingDown() && application->thread() == QThread::currentThread();
}

} // namespace

// The call works on the caller's data: the caller leaves only once it has ended, also when an
// event handler throws.
void FileSystemWait::run(const std::function<void()> &call)
{
    if (!onApplicationThread()) {
        call();
        return;
    }
    std::future<void> done = std::async(std::launch::async, call);
    try {
        while (done.wait_for(eventRound) != std::future_status::ready)
            QCoreApplication::processEvents();
    } catch (...) {
        done.wait();
        throw;
    }
    done.get();
}
