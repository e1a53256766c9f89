#pragma once

#include "ConsoleStatusRows.h"

#include "licitacon/LicitaconRunObserver.h"

#include <QString>

#include <cstdio>

// Prints a LicitaCon run to the console: each finished file with its line count and the time it
// took, and the check's messages.
class ConsoleLicitaconObserver final : public LicitaconRunObserver
{
public:
    explicit ConsoleLicitaconObserver(std::FILE *out = stdout);

    void clearStatusRows() override { m_rows.clear(); }
    int addStatusRow(const QString &fileName) override { return m_rows.add(fileName); }
    void setStatusState(int row, ExportFileState state) override { m_rows.setState(row, state); }
    void setStatusDetails(int row, const ExportFileStatus &status) override
    {
        m_rows.setDetails(row, status);
    }
    void setStatusTitle(const QString &) override { }
    void setPartProgress(int, int) override { }
    void setLinesWritten(int) override { }
    void setTotalProgress(int, int) override { }
    void stepTotalProgress() override { }
    void processEvents() override { }
    bool stopRequested() const override { return false; }
    void clearErrors() override { }
    void addError(const QString &line) override;
    void showGenerationTab() override { }
    void setRunning(bool) override { }
    void setErrorViewVisible(bool) override { }
    void errorLogged() override { }

private:
    std::FILE *m_out;
    ConsoleStatusRows m_rows;
};
