#pragma once

#include "ConsoleStatusRows.h"
#include "RunInterruption.h"

#include "licitacon/LicitaconRunObserver.h"

#include <QString>

#include <cstdio>

// Prints a LicitaCon run to the console: each finished file with its line count and the time it
// took, and the check's messages.
class ConsoleLicitaconObserver final : public LicitaconRunObserver
{
public:
    // The run stops at once, within the file being written, once the interruption has a
    // signal.
    explicit ConsoleLicitaconObserver(RunInterruption &interruption, std::FILE *out = stdout);

    // Each file's row tells the findings logged while it was written.
    void countFindingsWith(std::function<int()> findingCount)
    {
        m_rows.countFindingsWith(std::move(findingCount));
    }
    void clearStatusRows() override { m_rows.clear(); }
    int addStatusRow(const QString &fileName) override { return m_rows.add(fileName); }
    void setStatusState(int row, ExportFileState state) override { m_rows.setState(row, state); }
    void setStatusDetails(int row, const ExportFileStatus &status) override
    {
        m_rows.setDetails(row, status);
    }
    void showWait(const QString &text) override { m_rows.showWait(text); }
    void setFilesToWrite(const QStringList &fileNames) override { m_rows.plan(fileNames); }
    void documentSaved() override { m_rows.documentSaved(); }
    void addError(const QString &line) override;
    bool stopRequested() const override { return m_interruption.arrived(); }
    bool endRequested() const override { return m_interruption.arrived(); }

    // What the run put on the disk so far.
    RunStopAccount::Progress progress() const { return m_rows.progress(); }

private:
    RunInterruption &m_interruption;
    std::FILE *m_out;
    ConsoleStatusRows m_rows;
};
