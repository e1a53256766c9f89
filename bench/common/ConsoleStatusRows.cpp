/*
 * Keeps one row per export file, timed from add() to the state that ends it, and prints the row
 * then. The same calls feed ExportRunTally, whose progress the run's stop account reads.
 */
#include "ConsoleStatusRows.h"

ConsoleStatusRows::ConsoleStatusRows(std::FILE *out)
    : m_out(out)
{ }

void ConsoleStatusRows::clear()
{
    m_rows.clear();
    m_tally.clear();
}

int ConsoleStatusRows::add(const QString &fileName)
{
    m_tally.begin(fileName);
    Row row;
    row.fileName = fileName;
    // Findings are counted as a difference: this snapshot is subtracted from the log's count when
    // the row ends.
    row.findingsBefore = findingCount();
    row.clock.start();
    m_rows.append(row);
    // The row's index is its handle for setState and setDetails.
    return int(m_rows.size()) - 1;
}

void ConsoleStatusRows::setState(int row, ExportFileState state)
{
    if (state == ExportFileState::Filling)
        return;
    Row &file = m_rows[row];
    // -1 tells print to show "no records". A failed row prints "Com Erro" whatever its line count.
    if (state == ExportFileState::NoRecords)
        file.lines = -1;
    file.failed = state == ExportFileState::Failed;
    file.seconds = file.clock.elapsed();
    file.findings = findingCount() - file.findingsBefore;
    m_tally.end(row, !file.failed);
    print(file);
}

RunClock::Seconds ConsoleStatusRows::secondsOf(const QString &fileName) const
{
    for (const Row &row : m_rows) {
        if (row.fileName == fileName)
            return row.seconds;
    }
    return {};
}

QStringList ConsoleStatusRows::failedFiles() const
{
    QStringList files;
    for (const Row &row : m_rows) {
        if (row.failed)
            files.append(row.fileName);
    }
    return files;
}

void ConsoleStatusRows::print(const Row &row)
{
    QString lines = row.failed      ? QStringLiteral("Com Erro")
                    : row.lines < 0 ? QStringLiteral("no records")
                                    : QStringLiteral("%1 lines").arg(row.lines);
    if (row.findings > 0)
        lines += QStringLiteral(" (%1 finding(s))").arg(row.findings);
    std::fprintf(m_out, "%-20s %16s %10.3f s (CPU %.4f s)\n", qPrintable(row.fileName),
                 qPrintable(lines), row.seconds.wall, row.seconds.cpu);
    // Flushed at once, so each row appears even if the process ends soon after.
    std::fflush(m_out);
}

void ConsoleStatusRows::showWait(const QString &text)
{
    // Only a change of text prints. An empty text prints nothing but resets the remembered text,
    // so the same wait coming back later is shown again.
    if (!text.isEmpty() && text != m_waitShown)
        std::fprintf(m_out, "%s\n", qPrintable(text));
    m_waitShown = text;
}
