/*
 * Builds the callbacks a waiting write calls; both capture the observer by reference, so it must
 * outlive them.
 */
#include "ExportRunWait.h"

#include "ExportRunObserver.h"
#include "ExportRunStopped.h"

std::function<void(const QString &text)> ExportRunWait::show(ExportRunObserver &observer)
{
    return [&observer](const QString &text) {
        observer.showWait(text);
        observer.processEvents();
    };
}

std::function<void()> ExportRunWait::keepWaiting(ExportRunObserver &observer)
{
    return [&observer] {
        observer.processEvents();
        // The stop is checked after input was let through, since that is when it can arrive.
        if (observer.stopRequested())
            throw ExportRunStopped();
    };
}
