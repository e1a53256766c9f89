#pragma once

#include "RunClock.h"

#include "export/ExportFileState.h"
#include "export/ExportFileStatus.h"
#include "export/ExportRunTally.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

// The status rows of a headless export run, printed as each file ends: its name, its line
// count ("Com Erro" for a file that could not be finished) with the findings logged while it
// was written, and the time its writer took.
class ConsoleStatusRows
{
public:
    explicit ConsoleStatusRows(std::FILE *out);

    // The number of findings the run's error log holds, read as each file starts and ends.
    void countFindingsWith(std::function<int()> findingCount)
    {
        m_findingCount = std::move(findingCount);
    }

    void clear();
    void plan(const QStringList &fileNames) { m_tally.plan(fileNames); }
    void documentSaved() { m_tally.documentSaved(); }
    int add(const QString &fileName);
    // Filling is the row's start; any other state ends it (no records: no line count).
    // Details come before the final state.
    void setState(int row, ExportFileState state);
    void setDetails(int row, const ExportFileStatus &status) { m_rows[row].lines = status.lines; }

    int count() const { return int(m_rows.size()); }
    // The files that could not be finished.
    QStringList failedFiles() const;
    // What the run put on the disk: the files whose row ended written (with or without
    // records), the one whose row has not ended, whether a file was not begun, the documents.
    RunStopAccount::Progress progress() const { return m_tally.progress(); }
    // The seconds the file's writer took; zero for a file not written.
    RunClock::Seconds secondsOf(const QString &fileName) const;

    // Prints the text of a write that waits for a held record once, as the wait begins.
    void showWait(const QString &text);

private:
    struct Row
    {
        QString fileName;
        RunClock clock;
        int lines = 0;
        int findingsBefore = 0;
        int findings = 0;
        bool failed = false;
        RunClock::Seconds seconds;
    };

    void print(const Row &row);

    int findingCount() const { return m_findingCount ? m_findingCount() : 0; }

    std::FILE *m_out;
    QString m_waitShown;
    QList<Row> m_rows;
    std::function<int()> m_findingCount;
    ExportRunTally m_tally;
};
