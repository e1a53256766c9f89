#include "WorkerThreads.h"

#include <QCoreApplication>
#include <QThread>

#include <pthread.h>
#include <signal.h>

namespace WorkerThreads {

bool onApplicationThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && application->inherits("QGuiApplication")
           && !QCoreApplication::closingDown() && application->thread() == QThread::currentThread();
}

void blockTerminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

} // namespace WorkerThreads
