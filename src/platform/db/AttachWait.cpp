#include "platform/db/AttachWait.h"

#include <QCoreApplication>
#include <QThread>

namespace {
AttachWait::Shown *innermost = nullptr;
} // namespace

AttachWait::Shown::Shown(AttachWait &wait)
    : m_wait(wait)
    , m_outer(innermost)
{
    innermost = this;
}

AttachWait::Shown::~Shown()
{
    innermost = m_outer;
}

AttachWait *AttachWait::Shown::current()
{
    const QCoreApplication *application = QCoreApplication::instance();
    // Set and read on the application's thread only.
    if (!application || !application->inherits("QGuiApplication")
        || application->thread() != QThread::currentThread() || !innermost)
        return nullptr;
    return &innermost->m_wait;
}
