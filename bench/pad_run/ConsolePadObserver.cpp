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
    row.timer.start();
    m_rows.append(row);
    return int(m_rows.size()) - 1;
}

// Image 2 is the row's start; any other image ends it. Details come before the final image.
void ConsolePadObserver::setStatusImage(int row, int image)
{
    if (image != 2)
        print(m_rows[row], m_rows[row].timer.nsecsElapsed() / 1e9);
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

void ConsolePadObserver::print(const Row &row, double seconds)
{
    std::fprintf(m_out, "%-16s %10d lines %10.3f s\n", qPrintable(row.fileName), row.lines,
                 seconds);
    std::fflush(m_out);
}
