#include "DuringTheWait.h"

#include "HeldRows.h"

DuringTheWait::DuringTheWait(const WaitingWriteWatch &watch, std::function<bool()> act)
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this, &watch, act = std::move(act)] {
        if (watch.seen() && act())
            m_timer.stop();
    });
    m_timer.start();
}
