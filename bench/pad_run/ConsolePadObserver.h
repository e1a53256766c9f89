#pragma once

#include "RunClock.h"

#include "pad/PadRunObserver.h"

#include <QList>
#include <QString>

#include <cstdio>

// Prints a PAD run to the console: each finished file with its line count and the time it took,
// the validation messages and the error log's size.
class ConsolePadObserver final : public PadRunObserver
{
public:
    explicit ConsolePadObserver(std::FILE *out = stdout);

    void clearStatusRows() override;
    int addStatusRow(const QString &fileName) override;
    void setStatusState(int row, PadFileState state) override;
    void setStatusDetails(int row, const PadFileStatus &status) override;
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
    void focusField(PadInputField) override { }
    void setRunning(bool) override { }
    void setErrorViewVisible(bool) override { }
    void showErrorLog(const ClientDataSet &log) override;

    int fileCount() const { return int(m_rows.size()); }
    // The seconds the file's writer took; zero for a file not written.
    RunClock::Seconds secondsOf(const QString &fileName) const;

private:
    struct Row
    {
        QString fileName;
        RunClock clock;
        int lines = 0;
        RunClock::Seconds seconds;
    };

    void print(const Row &row);

    std::FILE *m_out;
    QList<Row> m_rows;
};
