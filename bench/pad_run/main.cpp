// The headless PAD run: validates and writes the PAD files of one month for an entity or group
// with a console observer, printing each file's line count and time and the total time last.
// Not part of the program; it measures whole runs and checks them end to end. With
// --peak-per-file it runs each file alone and then all of them, each in a process of its own, and
// prints each run's peak memory. With --server host[/port] the database file is opened through a
// Firebird server on this machine, such as the tests' private server:
// build/tests/zobria_private_server <root folder> <database folder>. With --window-thread the run
// is made as from the program's window, each engine call handed to the connection's thread.

#include "ConsolePadObserver.h"
#include "PadRunDriver.h"
#include "PadRunOptions.h"
#include "PeakPerFile.h"
#include "RunApplication.h"
#include "RunFailure.h"
#include "RunInterruption.h"

#include "pad/PadFileItems.h"

#include "platform/db/EmbeddedEngineFolder.h"

int main(int argc, char *argv[])
{
    const std::unique_ptr<QCoreApplication> application = runApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZOBRIA"));
    RunInterruption interruption;
    const std::optional<PadRunOptions> options
            = PadRunOptions::parse(QCoreApplication::arguments());
    if (!options)
        return 2;
    if (options->peakPerFile) {
        return PeakPerFile(PeakPerFile::sharedArguments(QCoreApplication::arguments()),
                           options->files.isEmpty() ? PadFileItems::texts() : options->files)
                .run();
    }
    // Shares the database with a program that runs from the same folder.
    EmbeddedEngineFolder::useBeside(options->programFolder);
    return RunFailure::reported(QStringLiteral("geração dos arquivos do PAD"), [&] {
        ConsolePadObserver observer(interruption);
        return PadRunDriver(*options, observer, interruption).run();
    });
}
