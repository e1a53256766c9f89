#include "ConsolePadObserver.h"

#include "platform/dataset/ClientDataSet.h"

ConsolePadObserver::ConsolePadObserver(std::FILE *out)
    : m_out(out)
{ }

void ConsolePadObserver::clearStatusRows()
{
    m_rows.clear();
}

int ConsolePadObserver::addStatusRow(const QString &fileName)
{
    Row row;
    row.fileName = fileName;
    row.clock.start();
    m_rows.append(row);
    return int(m_rows.size()) - 1;
}

// Filling is the row's start; any other state ends it (no records: no line count). Details
// come before the final state.
void ConsolePadObserver::setStatusState(int row, PadFileState state)
{
    if (state == PadFileState::Filling)
        return;
    Row &file = m_rows[row];
    if (state == PadFileState::NoRecords)
        file.lines = -1;
    file.seconds = file.clock.elapsed();
    print(file);
}

RunClock::Seconds ConsolePadObserver::secondsOf(const QString &fileName) const
{
    for (const Row &row : m_rows) {
        if (row.fileName == fileName)
            return row.seconds;
    }
    return {};
}

void ConsolePadObserver::setStatusDetails(int row, const PadFileStatus &status)
{
    m_rows[row].lines = status.lines;
}

void ConsolePadObserver::addError(const QString &line)
{
    std::fprintf(m_out, "  ! %s\n", qPrintable(line));
}

void ConsolePadObserver::showErrorLog(const ClientDataSet &log)
{
    std::fprintf(m_out, "Error log: %d finding(s)\n", log.RecordCount());
}

void ConsolePadObserver::print(const Row &row)
{
    const QString lines = row.lines < 0 ? QStringLiteral("no records")
                                        : QStringLiteral("%1 lines").arg(row.lines);
    std::fprintf(m_out, "%-16s %16s %10.3f s (CPU %.3f s)\n", qPrintable(row.fileName),
                 qPrintable(lines), row.seconds.wall, row.seconds.cpu);
    std::fflush(m_out);
}
