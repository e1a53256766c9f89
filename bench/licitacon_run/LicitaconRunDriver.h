#pragma once

#include "BenchDatabase.h"
#include "LicitaconRunOptions.h"

#include "licitacon/LicitaconSentMarking.h"

#include <optional>

class ConsoleLicitaconObserver;
class RunInterruption;

// Sets up the main and LicitaCon data modules on the chosen database (through a server when one
// is given), fills the run settings as the LicitaCon screen would, and runs TEM_ERRO and
// GERA_LICITACON (or only the chosen files, marking nothing) with the observer. Then prints the
// findings logged, the tenders and contracts marked as sent, the total time and the process's
// peak resident memory. A signal stops the run at once, wherever it is.
class LicitaconRunDriver
{
public:
    LicitaconRunDriver(const LicitaconRunOptions &options, ConsoleLicitaconObserver &observer,
                       RunInterruption &interruption);
    ~LicitaconRunDriver();

    // 0 after a run, 1 when the check found errors, 128 + the signal's number after a signal at
    // any moment of the run (also once the marks are committed), with what is on the disk and
    // what was marked said on the error output. The database is closed on return.
    int run();

private:
    void closeDatabase();
    int runPhases();
    LicitaconRunSettings runSettings() const;

    LicitaconRunOptions m_options;
    BenchDatabase m_database;
    ConsoleLicitaconObserver &m_observer;
    RunInterruption &m_interruption;
    // The run's files were all written; what the run marked as sent after them.
    bool m_filesEnded = false;
    std::optional<LicitaconSentMarking::Marked> m_marked;
};
