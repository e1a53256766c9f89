// The headless LicitaCon run: checks and writes the LicitaCon files up to an end date for an
// entity or group with a console observer, printing each file's line count and time, the
// findings, what was marked as sent and the total time last. Not part of the program; it
// measures whole runs and checks them end to end. With --server host[/port] the database file
// is opened through a Firebird server on this machine, such as the tests' private server. With
// --window-thread the run is made as from the program's window, each engine call handed to the
// connection's thread.

#include "ConsoleLicitaconObserver.h"
#include "LicitaconRunDriver.h"
#include "LicitaconRunOptions.h"
#include "RunApplication.h"
#include "RunFailure.h"
#include "RunInterruption.h"

#include "platform/db/EmbeddedEngineFolder.h"

int main(int argc, char *argv[])
{
    const std::unique_ptr<QCoreApplication> application = runApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZOBRIA"));
    RunInterruption interruption;
    const std::optional<LicitaconRunOptions> options
            = LicitaconRunOptions::parse(QCoreApplication::arguments());
    if (!options)
        return 2;
    // Shares the database with a program that runs from the same folder.
    EmbeddedEngineFolder::useBeside(options->programFolder);
    return RunFailure::reported(QStringLiteral("geração dos arquivos do LicitaCon"), [&] {
        ConsoleLicitaconObserver observer(interruption);
        return LicitaconRunDriver(*options, observer, interruption).run();
    });
}
