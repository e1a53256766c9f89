#pragma once

#include "ReportFiles.h"

#include <QCommandLineParser>

#include <memory>
#include <optional>

class RunInterruption;
struct StoringModule;
class Tdm;

// Opens the databases a headless report run reads (the files given, or those the program
// folder's VESKA.INI names) and runs the report the command line chose: the education and health
// annexes unless another is named. A signal stops the run at once, wherever it is: the statement
// in progress is cancelled, no further file is begun and the run says which files it wrote.
class ReportRunDriver
{
public:
    // The parser has processed the command line; the program folder, when given, is already
    // set.
    ReportRunDriver(const QCommandLineParser &parser, RunInterruption &interruption);
    ~ReportRunDriver();
    ReportRunDriver(const ReportRunDriver &) = delete;
    ReportRunDriver &operator=(const ReportRunDriver &) = delete;

    // 0 after a run, 1 when a report could not be computed or a file could not be written, 128
    // + the signal's number after a signal at any moment of the run (also once every file is
    // written), with the files written said on the error output. The databases are closed on
    // return.
    int run();

private:
    int runReport();
    int runAnnexes();
    int runStoringModule(const StoringModule &module);
    QString option(const char *name) const;
    // The option's value, or the default when it was not given.
    QString option(const char *name, const char *byDefault) const;
    void closeDatabases();

    const QCommandLineParser &m_parser;
    RunInterruption &m_interruption;
    ReportFiles m_files;
    std::unique_ptr<Tdm> m_dm;
    // The run's files were all written.
    bool m_filesEnded = false;
};
