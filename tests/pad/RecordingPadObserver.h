#pragma once

#include "pad/PadBaseRows.h"
#include "pad/PadRunObserver.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// A PAD run observer for tests: keeps the status rows and the error memo, counts the finished
// files, and lets a test act when pending events are processed (asking to stop).
class RecordingPadObserver final : public PadRunObserver
{
public:
    struct Row
    {
        QString fileName;
        PadFileState state = PadFileState::Filling;
        bool hasDetails = false;
        PadFileStatus status;
    };

    QList<Row> rows;
    QStringList errors;
    QStringList titles;
    int filesDone = 0;
    int totalMaximum = 0;
    bool running = false;
    bool errorViewVisible = false;
    int errorLogShown = 0;
    int linesReported = 0;
    bool stopAsked = false;
    QList<PadInputField> focused;
    std::function<void()> onProcessEvents;
    // The statements each file's lines were read from, by file name.
    QMap<QString, QList<NamedStatement>> statements;
    // The columns each file declared optional, by file name.
    QMap<QString, QStringList> optionalColumns;
    // What each file's lines stand for, as its writer declared it, and the statements that
    // count its base rows, by file name.
    QMap<QString, PadBaseRows::Kind> baseKinds;
    QMap<QString, QStringList> baseCounts;
    // The statement of the source's totals that a file of sums declared, by file name.
    QMap<QString, NamedStatement> baseTotals;

    QStringList fileNames() const;

    void clearStatusRows() override { rows.clear(); }
    int addStatusRow(const QString &fileName) override;
    void setStatusState(int row, PadFileState state) override { rows[row].state = state; }
    void setStatusDetails(int row, const PadFileStatus &status) override;
    void setStatusTitle(const QString &title) override { titles.append(title); }
    void setPartProgress(int, int) override { }
    void setLinesWritten(int lines) override { linesReported = lines; }
    void setTotalProgress(int position, int maximum) override;
    void stepTotalProgress() override { ++filesDone; }
    void processEvents() override;
    bool stopRequested() const override { return stopAsked; }
    void clearStopRequest() override { stopAsked = false; }
    void clearErrors() override { errors.clear(); }
    void addError(const QString &line) override { errors.append(line); }
    void showGenerationTab() override { }
    void focusField(PadInputField field) override { focused.append(field); }
    void setRunning(bool isRunning) override;
    void setErrorViewVisible(bool visible) override { errorViewVisible = visible; }
    void showErrorLog(const ClientDataSet &) override { ++errorLogShown; }
    void statementRead(const NamedStatement &statement) override;
    void optionalColumnsRead(const QStringList &names) override;
    void baseRowsDeclared(const PadBaseRows &base) override;
};
