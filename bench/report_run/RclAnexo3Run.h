#pragma once

#include "RunClock.h"

#include <QString>

class ReportFiles;
class RunInterruption;
class TDM_RREO_ANEXO3;
class Tdm;

// The headless run of RREO annex III as its dialog prints it: the calculation in memory, the
// rows of the one-column report, its layout and, with a folder, its PDF/A and xlsx. Prints the
// pages, the calculation's time against the time its line statements take alone, the pages per
// second of the calculation and print together and the peak memory. The statements run after
// the calculation, on the same files.
class RclAnexo3Run
{
public:
    // mes: the reference month, two digits; layout: "N" (the dialog's) or "S".
    RclAnexo3Run(Tdm &dm, const QString &mes, const QString &layout, ReportFiles &files,
                 const RunInterruption &interruption);

    // 0 when the statement was computed and laid out. After a signal a failure is not said: the
    // stop is.
    int run();

private:
    RunClock::Seconds statementsAlone(TDM_RREO_ANEXO3 &anexo);

    Tdm &m_dm;
    QString m_mes;
    QString m_layout;
    ReportFiles &m_files;
    const RunInterruption &m_interruption;
};
