// The headless annex run: computes and lays out the education annexes I and II and the health
// annex III of a database file for the whole year, printing each annex's page count and time.
// With --folder the pages are also written as PDF/A and xlsx. Not part of the program.
// --report rreo3 runs RREO annex III as its dialog does instead (RclAnexo3Run.h); --rgf1 runs
// RGF annex I for a month or a period, per scope (Rgf1Run.h); the option of a module that stores
// its month (StoringModules.h: --rgf1-modulo, --rreo3-modulo) stores that month and prints it as
// the module does. With --program the databases
// are those the folder's VESKA.INI names, as the program opens them. SIGTERM or SIGINT stops the
// run at once: it ends with 128 + the signal's number, saying which files it wrote.
//
//   bench_report_run <VESKAyyyy.FDB> [--previous <file>] [--pcasp <file>] [--entity N]
//                    [--folder <folder>] [--report rreo3 [--month MM] [--layout N|S]]
//                    [--rgf1 <01-12|Q1-Q3|S1-S2> [--scope C|E|L|UG] [--layout S|N]]
//                    [--rgf1-modulo <01-12> [--scope C|E|L|UG] [--layout S|N] [--rcl-detalhada]]
//                    [--rreo3-modulo <01-12> [--layout N|S]]
//   bench_report_run --program <folder> [options as above]

#include "OffscreenPlatform.h"
#include "ReportRunDriver.h"
#include "RunFailure.h"
#include "RunInterruption.h"
#include "StoringModules.h"

#include "platform/db/EmbeddedEngineFolder.h"
#include "shell/ProgramFolder.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

#include <unistd.h>

int main(int argc, char *argv[])
{
    useOffscreenPlatformUnlessChosen();
    QGuiApplication application(argc, argv);
    RunInterruption interruption;
    QCommandLineParser parser;
    parser.setApplicationDescription(
            QStringLiteral("Computes and lays out the annexes of a database file, printing each "
                           "one's page count and time."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("VESKAyyyy.FDB"));
    parser.addOption({QStringLiteral("previous"), QStringLiteral("Previous year's file."),
                      QStringLiteral("file")});
    parser.addOption(
            {QStringLiteral("entity"), QStringLiteral("Entity number."), QStringLiteral("number")});
    parser.addOption({QStringLiteral("folder"), QStringLiteral("Folder of the PDF and xlsx."),
                      QStringLiteral("folder")});
    parser.addOption({QStringLiteral("program"), QStringLiteral("Program folder (VESKA.INI)."),
                      QStringLiteral("folder")});
    parser.addOption({QStringLiteral("pcasp"), QStringLiteral("National chart's file."),
                      QStringLiteral("file")});
    parser.addOption({QStringLiteral("report"), QStringLiteral("rreo3: RREO annex III."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("month"), QStringLiteral("Reference month."),
                      QStringLiteral("MM"), QStringLiteral("12")});
    parser.addOption({QStringLiteral("rgf1"), QStringLiteral("RGF annex I of a month or period."),
                      QStringLiteral("reference")});
    for (const StoringModule &module : StoringModules::all())
        parser.addOption({QString::fromLatin1(module.option),
                          QString::fromLatin1(module.description), QStringLiteral("MM")});
    parser.addOption({QStringLiteral("rcl-detalhada"),
                      QStringLiteral("RGF annex I module: the RCL month by month.")});
    parser.addOption({QStringLiteral("scope"), QStringLiteral("RGF annex I scope."),
                      QStringLiteral("scope")});
    parser.addOption({QStringLiteral("layout"), QStringLiteral("N state, S STN (N unless given)."),
                      QStringLiteral("flag")});
    parser.process(application);
    const QString program = parser.value(QStringLiteral("program"));
    if (parser.positionalArguments().size() != (program.isEmpty() ? 1 : 0))
        parser.showHelp(2);
    if (!program.isEmpty())
        ProgramFolder::setPath(QDir(program).absolutePath() + u'/');
    EmbeddedEngineFolder::useBeside(program.isEmpty() ? QCoreApplication::applicationDirPath()
                                                      : program);
    const int status = RunFailure::reported(QStringLiteral("geração dos relatórios"), [&] {
        return ReportRunDriver(parser, interruption).run();
    });
    // A run that a signal stopped has closed its databases and said its last words: the process
    // ends here, without the application's and the libraries' teardown, which on a loaded
    // machine alone outlasts the time a signal allows.
    if (interruption.arrived()) {
        std::fflush(nullptr);
        ::_exit(status);
    }
    return status;
}
