#include "RecordingPadObserver.h"

QStringList RecordingPadObserver::fileNames() const
{
    QStringList names;
    for (const Row &row : rows)
        names.append(row.fileName);
    return names;
}

int RecordingPadObserver::addStatusRow(const QString &fileName)
{
    rows.append({fileName, 2, false, {}});
    return int(rows.size()) - 1;
}

void RecordingPadObserver::setStatusDetails(int row, const PadFileStatus &status)
{
    rows[row].hasDetails = true;
    rows[row].status = status;
}

void RecordingPadObserver::setTotalProgress(int position, int maximum)
{
    filesDone = position;
    totalMaximum = maximum;
}

void RecordingPadObserver::processEvents()
{
    if (onProcessEvents)
        onProcessEvents();
}

void RecordingPadObserver::setFolderTexts(const QString &outputFolder, const QString &)
{
    outputFolderText = outputFolder;
}
