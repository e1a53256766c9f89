/*
 * Records what a run reports for tests to check: each new status row starts as Filling with no
 * details, and processing events calls the test's hook when one is set.
 */
#include "RecordingLicitaconObserver.h"

int RecordingLicitaconObserver::addStatusRow(const QString &fileName)
{
    rows.append({fileName, ExportFileState::Filling, false, {}});
    return int(rows.size()) - 1;
}

void RecordingLicitaconObserver::setStatusDetails(int row, const ExportFileStatus &status)
{
    rows[row].hasDetails = true;
    rows[row].status = status;
}

void RecordingLicitaconObserver::processEvents()
{
    if (onProcessEvents)
        onProcessEvents();
}
