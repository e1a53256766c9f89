#include "StoppedStatement.h"

#include "ExportRunObserver.h"
#include "ExportRunStopped.h"

#include "platform/db/DatabaseError.h"

void StoppedStatement::runBody(ExportRunObserver &observer, const std::function<void()> &body)
{
    try {
        body();
    } catch (const DatabaseError &error) {
        const bool stopping = observer.stopRequested() || observer.endRequested();
        if (stopping && DatabaseError::isCancellation(error))
            throw ExportRunStopped();
        // A statement that outlasted its cancellation had its connection given up by the stop:
        // the link is lost because the run was stopped, and the stop is what the clerk is told.
        if (stopping && error.isConnectionLost())
            throw ExportRunStopped(ExportRunStopped::Connection::GivenUp);
        throw;
    }
}
