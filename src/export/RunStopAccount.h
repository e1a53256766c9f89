#pragma once

#include <QString>
#include <QStringList>

#include <exception>

class DatabaseError;

// What a run that ended before its end had put on the disk, told the same way by the screens
// and the headless runs: the files written complete, the one in progress that was discarded,
// whether a file of the run was not generated at all, the documents saved beside the files and
// what else the run says of its state.
class RunStopAccount
{
public:
    struct Progress
    {
        // Files this run wrote completely, in order; the file being written, discarded.
        QStringList written;
        QString inProgress;
        // A file the run had to write was not begun.
        bool filesLeft = false;
        // The files were all written before the stop came.
        bool filesEnded = false;
        // Documents saved beside the files (the LicitaCon acts and events).
        int documents = 0;
        // What else the run tells about its state (the marks of what was sent).
        QString note;
        // The folder the run writes into: one removed during the run took the files with it.
        QString outputFolder;
    };

    // "<run> interrompida <cause>" and what is on the disk, as one sentence.
    static QString stopped(const QString &run, const QString &cause, const Progress &progress);
    // The same for a run that lost its connection to the database.
    static QString connectionLost(const QString &run, const Progress &progress);
    // The error with which a run failed once it had begun its files (a write error, a full disk,
    // a missing right), with "<run> interrompida por esse erro" and what is on the disk after the
    // error's own text; of the same kind, its codes kept, so that whoever handles the error says
    // it as before. An error before the first file is returned as it is: the disk is untouched.
    static std::exception_ptr failed(const std::exception_ptr &error, const QString &run,
                                     const Progress &progress);
    // What goes before the engine's own text of an error.
    static QString engineText(const QString &reason);
    // The error with which a screen's run lost its connection, told with the run's account
    // first and the engine's text after it, its codes kept: whoever handles the error (the
    // program's handler, which opens the connection again) says both.
    static DatabaseError connectionLostError(const QString &run, const Progress &progress,
                                             const DatabaseError &error);

private:
    static QString whatIsOnDisk(const Progress &progress);
    static QString folderGone(const Progress &progress);
    static QString afterTheWrittenFiles(const Progress &progress);
    static bool filesBegun(const Progress &progress);
    static QString writtenFiles(const QStringList &written);
    static QString documents(int count);
};
