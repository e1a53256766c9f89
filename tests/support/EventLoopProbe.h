#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

// A timer of the application's thread that records the longest time between two of its ticks:
// how long a window of that thread would have stayed frozen. It measures from its construction
// until it is read.
class EventLoopProbe
{
public:
    EventLoopProbe()
    {
        m_sinceTick.start();
        m_sinceStart.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 gap = m_sinceTick.restart();
            if (gap > m_longestGap) {
                m_longestGap = gap;
                m_longestGapEnd = m_sinceStart.elapsed();
            }
            ++m_ticks;
        });
        m_timer.start(10);
    }

    qint64 longestGap() const { return std::max(m_longestGap, m_sinceTick.elapsed()); }
    int ticks() const { return m_ticks; }
    // When the longest gap ended, in milliseconds from the construction.
    qint64 longestGapEnd() const { return m_longestGapEnd; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    QElapsedTimer m_sinceStart;
    qint64 m_longestGap = 0;
    qint64 m_longestGapEnd = 0;
    int m_ticks = 0;
};
