/*
 * Records what a PAD run reports so that tests can inspect it afterwards. Status rows are kept in
 * order. Statements, optional columns and base-row declarations are filed under the name of the
 * last status row added, so they belong to the file the run is writing at that moment.
 */
#include "RecordingPadObserver.h"

#include "pad/PadBaseRows.h"

QStringList RecordingPadObserver::fileNames() const
{
    QStringList names;
    for (const Row &row : rows)
        names.append(row.fileName);
    return names;
}

// Returns the new row's index, which the run passes back to setStatusState and setStatusDetails.
int RecordingPadObserver::addStatusRow(const QString &fileName)
{
    rows.append({fileName, PadFileState::Filling, false, {}});
    return int(rows.size()) - 1;
}

void RecordingPadObserver::setStatusDetails(int row, const PadFileStatus &status)
{
    rows[row].hasDetails = true;
    rows[row].status = status;
}

void RecordingPadObserver::statementRead(const NamedStatement &statement)
{
    // Reported before any status row exists, a statement is filed under the empty name.
    statements[rows.isEmpty() ? QString() : rows.constLast().fileName].append(statement);
}

void RecordingPadObserver::baseRowsDeclared(const PadBaseRows &base)
{
    const QString file = rows.isEmpty() ? QString() : rows.constLast().fileName;
    baseKinds.insert(file, base.kind());
    for (const NamedStatement &count : base.counts())
        baseCounts[file].append(count.sql);
    // A file with no totals leaves no entry in baseTotals rather than storing an empty statement.
    if (!base.totals().isEmpty())
        baseTotals.insert(file, base.totals().statement);
}

void RecordingPadObserver::optionalColumnsRead(const QStringList &names)
{
    optionalColumns[rows.isEmpty() ? QString() : rows.constLast().fileName].append(names);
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

// A new run starts without a stop request, as on the screen.
void RecordingPadObserver::setRunning(bool isRunning)
{
    running = isRunning;
    if (isRunning)
        stopAsked = false;
}
