#pragma once

// Internal to platform/db: where a connection's engine calls run.

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// A call made on the application's thread (the one that runs the window) runs on a thread of
// the connection's own while the calling thread keeps handling window events, so that the
// window repaints and takes "Cancelar", Esc and its close button while the engine works: a
// long statement, a lock wait or an attach never freezes it; between many short calls (the rows
// of a run) the window's events are handled every 50 ms. A call made on any other thread,
// or with no application that shows windows, runs at once on the caller's thread.
//
// The calls of one connection run one at a time, in the order they were made: a call made by
// an event handled while another waits runs after it, never beside it on the attachment.
class EngineCallThread
{
public:
    // cancel ends the engine call in progress; giveUp closes the connection on this side when
    // a call outlasts its cancellation (both are called from the application's thread).
    EngineCallThread(std::function<void()> cancel, std::function<void()> giveUp);
    ~EngineCallThread();
    EngineCallThread(const EngineCallThread &) = delete;
    EngineCallThread &operator=(const EngineCallThread &) = delete;

    // Runs the call and rethrows what it threw.
    void run(const std::function<void()> &call);

    // Whether a call made now is handed to the connection's thread, a round trip between two
    // threads, rather than made at once.
    static bool handsOver();

    // For the caller's work between calls that hand nothing over (a row taken from those one
    // call fetched ahead): on the application's thread, handles the window's events when a
    // round of short calls is due, as a call does.
    static void betweenCalls();

    // A cancellation asked while a call waits: asked again every so often until that call
    // ends, as one that reached the engine just before the call's request found nothing to
    // cancel. A call that still has not ended a second later waits on a server that answers
    // nothing, not even the cancellation: the connection is given up.
    void keepCancelling();

private:
    struct Job;

    void runWhileHandlingEvents(const std::function<void()> &call);
    void waitHandlingEvents(Job &job);
    void submit(Job &job);
    Job *takeJob();
    void work();

    std::function<void()> m_cancel;
    std::function<void()> m_giveUp;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job *> m_jobs;
    std::atomic<int> m_queued {0};
    bool m_stopping = false;
    std::atomic<int> m_waiting {0};
    std::atomic<bool> m_cancelling {false};
    std::thread m_thread;
};
