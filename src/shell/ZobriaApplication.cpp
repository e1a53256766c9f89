/*
 * Catches any exception thrown while an event is delivered and passes it to
 * handleUncaughtException instead of letting it leave the event loop.
 */
#include "ZobriaApplication.h"

#include "shell/AppException.h"

ZobriaApplication::ZobriaApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{ }

bool ZobriaApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleUncaughtException(receiver, std::current_exception());
        // The failed event is reported to Qt as not handled.
        return false;
    }
}
