#pragma once

#include "export/ExportFileState.h"
#include "export/ExportFileStatus.h"
#include "export/ExportRunTally.h"

#include <QString>

#include <array>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TEvGauge;

// The part of an export screen that follows a run's files: the status list (one row per file
// with its state picture and, once written, its lines, date, size and path), the status label
// and the progress bars of the current file and of all files. The widgets belong to the screen.
class ExportStatusView
{
public:
    struct Widgets
    {
        QTreeWidget &lstStatus;
        QLabel &lblStatus;
        TEvGauge &gParte;
        TEvGauge &GTodos;
    };
    // The legend's pictures in the order of the states: incorrect, written, filling, none,
    // failed.
    using Legend = std::array<QLabel *, 5>;

    // Sets the list's column widths and the legend's pictures.
    ExportStatusView(const Widgets &widgets, const Legend &legend);

    void clearStatusRows();
    int addStatusRow(const QString &fileName);
    // A failed file's row reads "Com Erro" where a written file shows its line count.
    void setStatusState(int row, ExportFileState state);
    void setStatusDetails(int row, const ExportFileStatus &status);
    void setFilesToWrite(const QStringList &fileNames) { m_tally.plan(fileNames); }
    void documentSaved() { m_tally.documentSaved(); }
    // What the run put on the disk, as the rows show it.
    RunStopAccount::Progress progress() const { return m_tally.progress(); }
    // Shown at once: the run does not return to the event loop before its next file.
    void setStatusTitle(const QString &title);
    // The title followed by the lines written so far; the current file's bar, whose end is not
    // known, moves one step at each count.
    void setLinesWritten(int lines);
    void setPartProgress(int position, int maximum);
    void setTotalProgress(int position, int maximum);
    void stepTotalProgress();
    // The full path of the selected row's file; empty for a file without records or no row.
    QString selectedPath() const;

private:
    QTreeWidgetItem *statusRow(int row) const;
    void stepBusyBar();

    Widgets m_widgets;
    QString m_statusTitle;
    // The current file's bar shows a count the writer gave, or else moves as a busy bar.
    bool m_partCountKnown = false;
    int m_busyStep = 0;
    ExportRunTally m_tally;
};
