#include "platform/db/EngineCallThread.h"

#include "platform/text/WorkerThreads.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>
#include <optional>

namespace {

// Most calls (a fetch of a row the client already holds) end within microseconds: the caller
// and the connection's thread look for each other's work this long before they sleep, so that
// handing a call over costs next to nothing.
constexpr auto busyLookFor = std::chrono::microseconds(300);
// How long the caller sleeps between two rounds of window events while a call runs.
constexpr auto eventRound = std::chrono::milliseconds(10);
// How often a cancellation is asked again while the call it was meant for lasts.
constexpr int cancelRepeatMilliseconds = 100;
// How long a call may outlast its cancellation before its connection is given up.
constexpr int giveUpAfterMilliseconds = 1000;
// The longest the window goes without its events while its thread makes call after short call
// (a run fetching rows the client holds and writing their lines).
constexpr auto shortCallsRound = std::chrono::milliseconds(50);

// When the application's thread last handled its window events during engine calls.
std::chrono::steady_clock::time_point &lastEventRound()
{
    thread_local auto last = std::chrono::steady_clock::now();
    return last;
}

void handleEvents()
{
    QCoreApplication::processEvents();
    lastEventRound() = std::chrono::steady_clock::now();
}

// Between short calls the window's events are handled once a round has passed since the last.
void handleEventsWhenDue()
{
    if (std::chrono::steady_clock::now() - lastEventRound() >= shortCallsRound)
        handleEvents();
}

template<typename Done>
bool lookBriefly(Done done)
{
    const auto until = std::chrono::steady_clock::now() + busyLookFor;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace

struct EngineCallThread::Job
{
    explicit Job(const std::function<void()> &call)
        : call(call)
    { }

    // The caller may go with the job as soon as it sees it done: the job is left alone from
    // the moment its mutex is let go.
    void finish()
    {
        const std::lock_guard lock(mutex);
        done = true;
        ended.notify_one();
    }
    // Seen done without the mutex: waits until the connection's thread has let the job go.
    void release() { const std::lock_guard lock(mutex); }
    bool waitFor(std::chrono::milliseconds time)
    {
        std::unique_lock lock(mutex);
        return ended.wait_for(lock, time, [this] { return done.load(); });
    }
    void waitToEnd()
    {
        std::unique_lock lock(mutex);
        ended.wait(lock, [this] { return done.load(); });
    }

    const std::function<void()> &call;
    std::exception_ptr error;
    std::atomic<bool> done {false};
    std::mutex mutex;
    std::condition_variable ended;
};

EngineCallThread::EngineCallThread(std::function<void()> cancel, std::function<void()> giveUp)
    : m_cancel(std::move(cancel))
    , m_giveUp(std::move(giveUp))
{ }

EngineCallThread::~EngineCallThread()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void EngineCallThread::run(const std::function<void()> &call)
{
    if (handsOver())
        runWhileHandlingEvents(call);
    else
        call();
}

bool EngineCallThread::handsOver()
{
    return WorkerThreads::onApplicationThread();
}

void EngineCallThread::betweenCalls()
{
    if (handsOver())
        handleEventsWhenDue();
}

void EngineCallThread::keepCancelling()
{
    if (m_waiting.load() > 0)
        m_cancelling = true;
}

void EngineCallThread::runWhileHandlingEvents(const std::function<void()> &call)
{
    if (!m_thread.joinable())
        m_thread = std::thread([this] { work(); });
    Job job(call);
    submit(job);
    if (lookBriefly([&job] { return job.done.load(std::memory_order_acquire); }))
        job.release();
    else
        waitHandlingEvents(job);
    if (job.error)
        std::rethrow_exception(job.error);
    handleEventsWhenDue();
}

// An event handler that throws (the end of the program) leaves only once the call has ended:
// the call works on the caller's data.
void EngineCallThread::waitHandlingEvents(Job &job)
{
    ++m_waiting;
    QDeadlineTimer nextCancel(cancelRepeatMilliseconds);
    std::optional<QDeadlineTimer> giveUpAt;
    try {
        while (!job.waitFor(eventRound)) {
            if (m_cancelling && !giveUpAt) {
                giveUpAt.emplace(giveUpAfterMilliseconds);
            } else if (m_cancelling && giveUpAt->hasExpired()) {
                m_giveUp();
                *giveUpAt = QDeadlineTimer(QDeadlineTimer::Forever);
            }
            if (m_cancelling && nextCancel.hasExpired()) {
                m_cancel();
                nextCancel.setRemainingTime(cancelRepeatMilliseconds);
            }
            handleEvents();
        }
    } catch (...) {
        m_cancel();
        job.waitToEnd();
        --m_waiting;
        m_cancelling = false;
        throw;
    }
    if (--m_waiting == 0)
        m_cancelling = false;
}

void EngineCallThread::submit(Job &job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(&job);
        ++m_queued;
    }
    m_wake.notify_one();
}

EngineCallThread::Job *EngineCallThread::takeJob()
{
    lookBriefly([this] { return m_queued.load(std::memory_order_acquire) > 0; });
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return !m_jobs.empty() || m_stopping; });
    if (m_jobs.empty())
        return nullptr;
    Job *job = m_jobs.front();
    m_jobs.pop_front();
    --m_queued;
    return job;
}

void EngineCallThread::work()
{
    WorkerThreads::blockTerminationSignals();
    while (Job *job = takeJob()) {
        try {
            job->call();
        } catch (...) {
            job->error = std::current_exception();
        }
        job->finish();
    }
}
