#include "StoppedStatement.h"

#include "ExportRunObserver.h"
#include "ExportRunStopped.h"

#include "platform/db/DatabaseError.h"

void StoppedStatement::runBody(ExportRunObserver &observer, const std::function<void()> &body)
{
    try {
        body();
    } catch (const DatabaseError &error) {
        if (DatabaseError::isCancellation(error)
            && (observer.stopRequested() || observer.endRequested()))
            throw ExportRunStopped();
        throw;
    }
}
