#pragma once

#include "ExportFileState.h"
#include "ExportFileStatus.h"

#include <QString>
#include <QStringList>

// How an export run reports to whoever started it: the screen implements it with its status
// list, progress bars, status label and error memo; the headless drivers print to the console;
// tests record. The run calls it on its own thread, in order; every update may repaint. Each
// export adds what only its screen has. Every call does nothing unless overridden, so an
// observer shows only what it has a place for; one that overrides nothing never asks to stop.
class ExportRunObserver
{
public:
    virtual ~ExportRunObserver() = default;

    // Status list: one row per file.
    virtual void clearStatusRows() { }
    // Adds a row in state Filling, scrolls it into view and returns its number.
    virtual int addStatusRow(const QString & /*fileName*/) { return -1; }
    virtual void setStatusState(int /*row*/, ExportFileState /*state*/) { }
    virtual void setStatusDetails(int /*row*/, const ExportFileStatus & /*status*/) { }
    // The files the run is about to write, in order; told once the rows were cleared, before
    // the first file.
    virtual void setFilesToWrite(const QStringList & /*fileNames*/) { }
    // A document was saved beside the files (the LicitaCon acts and event documents).
    virtual void documentSaved() { }

    // Progress: the running writer's title, the current file and all files.
    virtual void setStatusTitle(const QString & /*title*/) { }
    // A write waits for a record another user holds: what it waits for, empty once it is over.
    virtual void showWait(const QString &text) { setStatusTitle(text); }
    virtual void setPartProgress(int /*position*/, int /*maximum*/) { }
    // Lines written so far to the current file: its row count is not known before the end.
    virtual void setLinesWritten(int /*lines*/) { }
    virtual void setTotalProgress(int /*position*/, int /*maximum*/) { }
    // One more file done.
    virtual void stepTotalProgress() { }
    // The progress as it stands while nothing runs: no title, no line of the current file and
    // none of fileCount files done.
    void showIdleProgress(int fileCount)
    {
        setPartProgress(0, 0);
        setTotalProgress(0, fileCount);
        setStatusTitle(QString());
    }

    // Lets pending user input through; this is when a stop request can arrive.
    virtual void processEvents() { }
    // True once the user asked the run to stop ("Cancelar"); asked after every file.
    virtual bool stopRequested() const { return false; }
    // True once the process was asked to end (a termination signal): the run stops at once,
    // within the file being written, which is discarded. Asked for every line.
    virtual bool endRequested() const { return false; }
    // Forgets a stop asked while nothing ran, before a load that is not a run starts.
    virtual void clearStopRequest() { }

    // Validation messages (the "Erros" tab).
    virtual void clearErrors() { }
    virtual void addError(const QString & /*line*/) { }

    // Screen state around a run.
    virtual void showGenerationTab() { }
    // While running, "Gerar Arquivos" is disabled; afterwards enabled again.
    virtual void setRunning(bool /*running*/) { }
    virtual void setErrorViewVisible(bool /*visible*/) { }
};
