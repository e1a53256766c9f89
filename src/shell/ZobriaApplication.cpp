#include "ZobriaApplication.h"

#include "shell/AppException.h"

#include <QScopeGuard>

int ZobriaApplication::s_eventsInHandling = 0;

ZobriaApplication::ZobriaApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{ }

bool ZobriaApplication::notify(QObject *receiver, QEvent *event)
{
    ++s_eventsInHandling;
    const auto handled = qScopeGuard([] { --s_eventsInHandling; });
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleUncaughtException(receiver, std::current_exception());
        return false;
    }
}
