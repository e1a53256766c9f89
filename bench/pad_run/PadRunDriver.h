#pragma once

#include "BenchDatabase.h"
#include "PadRunOptions.h"

#include "pad/PadFileItems.h"
#include "pad/PadRunSettings.h"

#include "platform/db/NamedStatement.h"

#include <QString>
#include <vector>

class Connection;
class ConsolePadObserver;
class RunInterruption;
struct PadRun;

// Sets up the main and PAD data modules on the chosen database (through a server when one is
// given), fills the run settings as the PAD screen would, and runs ValidaGerarPADPor, TEM_ERRO
// and GERA_PAD with the observer. Then prints the run's total time with the process's peak
// resident memory, and per measured file the writer's time against its statements' floor (both
// on a warm engine cache). A signal stops the run at once, wherever it is.
class PadRunDriver
{
public:
    PadRunDriver(const PadRunOptions &options, ConsolePadObserver &observer,
                 RunInterruption &interruption);
    ~PadRunDriver();

    // 0 after a run, 1 when the validation or a load of the previous-year folder found errors
    // or a file could not be finished, 128 + the signal's number after a signal at any moment
    // of the run (also once every file is written), with what is on the disk said on the error
    // output. The database is closed on return.
    int run();

private:
    void closeDatabase();
    int runPhases();
    int failedFilesStatus() const;
    PadRunSettings runSettings() const;
    bool importBrubAnt(const PadRun &run, const PadRunSettings &settings);
    bool loadPreviousYearFolder();
    enum class Floors { WarmUp, Print };
    // The statements a file's writer reads; the item's first file unless named.
    struct WriterStatements
    {
        PadItem item;
        std::vector<NamedStatement> statements;
        QString fileName = {};
        // The database the statements read; nullptr: the current year's.
        Connection *database = nullptr;
    };
    static std::vector<WriterStatements> writerStatements(const PadRun &run);
    static WriterStatements bvmovAntStatements(const PadRun &run);
    void printFloors(const PadRun &run, Floors floors) const;
    void printIsqlFloors(const PadRun &run) const;

    PadRunOptions m_options;
    BenchDatabase m_database;
    ConsolePadObserver &m_observer;
    RunInterruption &m_interruption;
    // The run's files were all written.
    bool m_filesEnded = false;
};
