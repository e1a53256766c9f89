#pragma once

#include <QElapsedTimer>

#include <ctime>

// Wall-clock and process CPU seconds since start(): on a busy machine the CPU time still shows
// what the run itself cost.
class RunClock
{
public:
    struct Seconds
    {
        double wall = 0;
        double cpu = 0;

        Seconds &operator+=(const Seconds &other)
        {
            wall += other.wall;
            cpu += other.cpu;
            return *this;
        }
    };

    void start()
    {
        m_wall.start();
        m_cpuStart = cpuSeconds();
    }

    Seconds elapsed() const { return {m_wall.nsecsElapsed() / 1e9, cpuSeconds() - m_cpuStart}; }

private:
    static double cpuSeconds()
    {
        timespec now {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    }

    QElapsedTimer m_wall;
    double m_cpuStart = 0;
};
