#pragma once

#include "LicitaconRunObserver.h"

// An observer that shows nothing and never asks to stop: the data module's observer until a
// screen or driver hands it its own.
class SilentLicitaconRunObserver final : public LicitaconRunObserver
{
public:
    void clearStatusRows() override { }
    int addStatusRow(const QString &) override { return -1; }
    void setStatusState(int, ExportFileState) override { }
    void setStatusDetails(int, const ExportFileStatus &) override { }
    void setStatusTitle(const QString &) override { }
    void setPartProgress(int, int) override { }
    void setLinesWritten(int) override { }
    void setTotalProgress(int, int) override { }
    void stepTotalProgress() override { }
    void processEvents() override { }
    bool stopRequested() const override { return false; }
    void clearErrors() override { }
    void addError(const QString &) override { }
    void showGenerationTab() override { }
    void setRunning(bool) override { }
    void setErrorViewVisible(bool) override { }
    void errorLogged() override { }
};
