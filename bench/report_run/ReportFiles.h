#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class RunInterruption;
struct PageModel;
struct ReportSettings;

// The files of a headless report run: each laid-out report is written into the run's folder as
// name.pdf and name.xlsx, each file complete or not there (an older file under its name is kept
// until a complete one replaces it). Once a signal arrived no further file is begun. Keeps the
// names of the files written and of those the run is to write, for what a stopped run says.
class ReportFiles
{
public:
    // No folder: the reports are laid out only and nothing is written.
    ReportFiles(const QString &folder, const RunInterruption &interruption);

    // The reports the run is to write, by name, each as its two files; nothing without a folder.
    void plan(const QStringList &names);

    // Writes the report's two files, the spreadsheet also when the PDF cannot be written. A file
    // that cannot be written is named on the error output with the reason; false then, and after
    // a signal.
    bool write(const PageModel &pages, const ReportSettings &settings, const QString &name);

    // The files written completely, in order.
    const QStringList &written() const { return m_written; }
    // A file the run is to write is not written.
    bool filesLeft() const;
    // The files the run is to write and did not write, in order.
    QStringList notWritten() const;

private:
    bool writeOne(const QString &fileName, const std::function<bool(QString *)> &write);

    QString m_folder;
    const RunInterruption &m_interruption;
    QStringList m_written;
    QStringList m_toWrite;
};
