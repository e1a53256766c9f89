#pragma once

#include "ConsoleStatusRows.h"
#include "RunInterruption.h"

#include "pad/PadRunObserver.h"

#include <QString>

#include <cstdio>

// Prints a PAD run to the console: each finished file with its line count and the time it took,
// the validation messages and the error log's size.
class ConsolePadObserver final : public PadRunObserver
{
public:
    // The run stops at once, within the file being written, once the interruption has a
    // signal.
    explicit ConsolePadObserver(RunInterruption &interruption, std::FILE *out = stdout);

    // Each file's row tells the findings logged while it was written.
    void countFindingsWith(std::function<int()> findingCount)
    {
        m_rows.countFindingsWith(std::move(findingCount));
    }
    void clearStatusRows() override { m_rows.clear(); }
    int addStatusRow(const QString &fileName) override { return m_rows.add(fileName); }
    void setStatusState(int row, PadFileState state) override { m_rows.setState(row, state); }
    void setStatusDetails(int row, const PadFileStatus &status) override
    {
        m_rows.setDetails(row, status);
    }
    void showWait(const QString &text) override { m_rows.showWait(text); }
    void setFilesToWrite(const QStringList &fileNames) override { m_rows.plan(fileNames); }
    void documentSaved() override { m_rows.documentSaved(); }
    void addError(const QString &line) override;
    bool stopRequested() const override { return m_interruption.arrived(); }
    bool endRequested() const override { return m_interruption.arrived(); }
    void focusField(PadInputField) override { }
    void showErrorLog(const ClientDataSet &log) override;

    int fileCount() const { return m_rows.count(); }
    QStringList failedFiles() const { return m_rows.failedFiles(); }
    // The seconds the file's writer took; zero for a file not written.
    RunClock::Seconds secondsOf(const QString &fileName) const
    {
        return m_rows.secondsOf(fileName);
    }

    // What the run put on the disk so far.
    RunStopAccount::Progress progress() const { return m_rows.progress(); }

private:
    RunInterruption &m_interruption;
    std::FILE *m_out;
    ConsoleStatusRows m_rows;
};
