#include "EventLoopProbe.h"
#include "googletest.h"

#include "platform/text/BlockingFileCall.h"

#include <QTimer>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// The longest the window's thread may go without its events while a call blocks.
constexpr qint64 longestGapAllowed = 100;
// How long the calls of the tests block, as a flush to a busy disk does.
constexpr auto blocked = std::chrono::milliseconds(400);

// A call made on the window's thread that blocks for a while: the thread keeps handling its
// events all the while, and the call runs on another thread.
TEST(BlockingFileCallTest, TheWindowsThreadHandlesItsEventsWhileTheCallBlocks)
{
    const EventLoopProbe probe;
    std::thread::id ranOn;
    BlockingFileCall::run([&ranOn] {
        ranOn = std::this_thread::get_id();
        std::this_thread::sleep_for(blocked);
    });
    EXPECT_LT(probe.longestGap(), longestGapAllowed);
    EXPECT_GE(probe.ticks(), 10);
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

// A call made on another thread (a worker, a driver) runs on that thread at once.
TEST(BlockingFileCallTest, ACallFromAnotherThreadRunsOnIt)
{
    std::thread::id caller;
    std::thread::id ranOn;
    std::thread([&] {
        caller = std::this_thread::get_id();
        BlockingFileCall::run([&ranOn] { ranOn = std::this_thread::get_id(); });
    }).join();
    EXPECT_EQ(ranOn, caller);
}

TEST(BlockingFileCallTest, WhatTheCallThrowsReachesTheCaller)
{
    EXPECT_THROW(BlockingFileCall::run([] { throw std::runtime_error("disco cheio"); }),
                 std::runtime_error);
}

// An event handled during the call that throws (the end of the program) leaves the caller only
// once the call has ended: the call may be working on the caller's data.
TEST(BlockingFileCallTest, AnEventThatThrowsLeavesOnlyOnceTheCallHasEnded)
{
    std::atomic<bool> callEnded = false;
    QTimer::singleShot(50, [] { throw std::logic_error("fim do programa"); });
    bool endedWhenLeft = false;
    try {
        BlockingFileCall::run([&callEnded] {
            std::this_thread::sleep_for(blocked);
            callEnded = true;
        });
    } catch (const std::logic_error &) {
        endedWhenLeft = callEnded;
    }
    EXPECT_TRUE(endedWhenLeft);
}

} // namespace
