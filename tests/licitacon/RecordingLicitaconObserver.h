#pragma once

#include "licitacon/LicitaconRunObserver.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A LicitaCon run observer for tests: keeps the status rows and the error memo, counts the
// finished files and the error-log records, and lets a test act when pending events are
// processed (asking to stop).
class RecordingLicitaconObserver final : public LicitaconRunObserver
{
public:
    struct Row
    {
        QString fileName;
        ExportFileState state = ExportFileState::Filling;
        bool hasDetails = false;
        ExportFileStatus status;
    };

    QList<Row> rows;
    QStringList errors;
    QStringList titles;
    int filesDone = 0;
    int totalMaximum = 0;
    bool running = false;
    bool errorViewVisible = true;
    int errorsLogged = 0;
    bool stopAsked = false;
    std::function<void()> onProcessEvents;

    void clearStatusRows() override { rows.clear(); }
    int addStatusRow(const QString &fileName) override;
    void setStatusState(int row, ExportFileState state) override { rows[row].state = state; }
    void setStatusDetails(int row, const ExportFileStatus &status) override;
    void setStatusTitle(const QString &title) override { titles.append(title); }
    void setPartProgress(int, int) override { }
    void setLinesWritten(int) override { }
    void setTotalProgress(int, int maximum) override { totalMaximum = maximum; }
    void stepTotalProgress() override { ++filesDone; }
    void processEvents() override;
    bool stopRequested() const override { return stopAsked; }
    void clearErrors() override { errors.clear(); }
    void addError(const QString &line) override { errors.append(line); }
    void showGenerationTab() override { }
    void setRunning(bool isRunning) override { running = isRunning; }
    void setErrorViewVisible(bool visible) override { errorViewVisible = visible; }
    void errorLogged() override { ++errorsLogged; }
};
