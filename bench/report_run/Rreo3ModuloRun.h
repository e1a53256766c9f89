#pragma once

#include <QString>

class ReportFiles;
class RunInterruption;
class Tdm;

// The headless run of the RREO annex III module report: stores the month's statement (its
// earlier rows deleted) and prints the stored rows in the module's report; with a folder, as
// PDF/A and xlsx. Prints the rows, the pages and the times of the storage and the print.
class Rreo3ModuloRun
{
public:
    // mes: the reference month, two digits; layout: "S" or "N".
    Rreo3ModuloRun(Tdm &dm, const QString &mes, const QString &layout, ReportFiles &files,
                   const RunInterruption &interruption);

    // 0 when the month was stored and printed. After a signal a failure is not said: the stop
    // is.
    int run();

private:
    Tdm &m_dm;
    QString m_mes;
    QString m_layout;
    ReportFiles &m_files;
    const RunInterruption &m_interruption;
};
