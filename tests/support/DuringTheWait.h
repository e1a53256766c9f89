#pragma once

#include <QTimer>

#include <functional>

class WaitingWriteWatch;

// Acts on the thread's event loop (the test's, which runs while what a pressed button started
// waits on held rows) once the watch has seen the waiting write: act is called every 10 ms from
// then on until it returns true, so that it reads what the screen shows during the wait.
class DuringTheWait
{
public:
    DuringTheWait(const WaitingWriteWatch &watch, std::function<bool()> act);

private:
    QTimer m_timer;
};
