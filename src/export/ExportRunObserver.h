#pragma once

#include "ExportFileState.h"
#include "ExportFileStatus.h"

#include <QString>

// How an export run reports to whoever started it: the screen implements it with its status
// list, progress bars, status label and error memo; the headless drivers print to the console;
// tests record. The run calls it on its own thread, in order; every update may repaint. Each
// export adds what only its screen has.
class ExportRunObserver
{
public:
    virtual ~ExportRunObserver() = default;

    // Status list: one row per file.
    virtual void clearStatusRows() = 0;
    // Adds a row in state Filling, scrolls it into view and returns its number.
    virtual int addStatusRow(const QString &fileName) = 0;
    virtual void setStatusState(int row, ExportFileState state) = 0;
    virtual void setStatusDetails(int row, const ExportFileStatus &status) = 0;

    // Progress: the running writer's title, the current file and all files.
    virtual void setStatusTitle(const QString &title) = 0;
    virtual void setPartProgress(int position, int maximum) = 0;
    // Lines written so far to the current file: its row count is not known before the end.
    virtual void setLinesWritten(int lines) = 0;
    virtual void setTotalProgress(int position, int maximum) = 0;
    // One more file done.
    virtual void stepTotalProgress() = 0;

    // Lets pending user input through; this is when a stop request can arrive.
    virtual void processEvents() = 0;
    // True once the user asked the run to stop ("Cancelar"); asked after every file.
    virtual bool stopRequested() const = 0;

    // Validation messages (the "Erros" tab).
    virtual void clearErrors() = 0;
    virtual void addError(const QString &line) = 0;

    // Screen state around a run.
    virtual void showGenerationTab() = 0;
    // While running, "Gerar Arquivos" is disabled; afterwards enabled again.
    virtual void setRunning(bool running) = 0;
    virtual void setErrorViewVisible(bool visible) = 0;
};
