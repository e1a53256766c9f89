// Builds the sample municipality into a folder and places the program beside its VESKA.INI, so
// that the program started from that folder opens the sample's accounting year.
//
//   zobria_demo <folder> [--months N] [--entities N] [--rows-per-month N] [--tenders N]
//               [--collections-per-month N] [--program FILE] [--keep-older]

#include "SampleKeyRanges.h"
#include "SampleMunicipality.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

namespace {

struct Options
{
    QString folder;
    SampleScale scale;
    QString program;
    SampleMunicipality::OlderBuild older = SampleMunicipality::OlderBuild::Replace;
};

int positiveNumber(const QCommandLineParser &parser, const QCommandLineOption &option,
                   int defaultValue, int minimum)
{
    if (!parser.isSet(option))
        return defaultValue;
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok || value < minimum) {
        std::fprintf(stderr, "--%s needs a number of at least %d\n",
                     qPrintable(option.names().constFirst()), minimum);
        std::exit(2);
    }
    return value;
}

Options readOptions(const QCoreApplication &application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the sample municipality."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where to build it."));
    const QCommandLineOption months(QStringLiteral("months"),
                                    QStringLiteral("Months closed (0-12)."), QStringLiteral("N"));
    const QCommandLineOption entities(QStringLiteral("entities"),
                                      QStringLiteral("Accounting entities."), QStringLiteral("N"));
    const QCommandLineOption rows(QStringLiteral("rows-per-month"),
                                  QStringLiteral("Rows per month of the monthly tables."),
                                  QStringLiteral("N"));
    const QCommandLineOption program(QStringLiteral("program"),
                                     QStringLiteral("The program to place beside VESKA.INI."),
                                     QStringLiteral("FILE"), QStringLiteral(ZOBRIA_PROGRAM_FILE));
    const QCommandLineOption tenders(QStringLiteral("tenders"),
                                     QStringLiteral("Tenders of the procurement year."),
                                     QStringLiteral("N"));
    const QCommandLineOption collections(
            QStringLiteral("collections-per-month"),
            QStringLiteral("Revenue collections per entity and month (default: rows per month)."),
            QStringLiteral("N"));
    const QCommandLineOption keepOlder(
            QStringLiteral("keep-older"),
            QStringLiteral("Keep a sample that an earlier builder or another scale built, with the "
                           "changes made in it."));
    parser.addOptions({months, entities, rows, tenders, collections, program, keepOlder});
    parser.process(application);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    Options options;
    options.folder = parser.positionalArguments().constFirst();
    const SampleScale defaults;
    options.scale.months = qMin(positiveNumber(parser, months, defaults.months, 0), 12);
    options.scale.entities = positiveNumber(parser, entities, defaults.entities, 2);
    options.scale.rowsPerMonth = positiveNumber(parser, rows, defaults.rowsPerMonth, 0);
    options.scale.tenders = positiveNumber(parser, tenders, defaults.tenders, 0);
    options.scale.collectionsPerMonth = positiveNumber(parser, collections, -1, 0);
    options.program = parser.value(program);
    if (parser.isSet(keepOlder))
        options.older = SampleMunicipality::OlderBuild::Keep;
    return options;
}

void tell(SampleMunicipality::Result result, const QString &folder)
{
    switch (result) {
    case SampleMunicipality::Result::Built:
        std::printf("Built the sample municipality in %s\n", qPrintable(folder));
        return;
    case SampleMunicipality::Result::UpToDate:
        std::printf("Sample up to date in %s\n", qPrintable(folder));
        return;
    case SampleMunicipality::Result::OlderKept:
        std::printf("Kept the sample municipality in %s with the changes made in it, although the "
                    "sample builder changed since it was built. To build it anew, losing those "
                    "changes, remove the folder and run again.\n",
                    qPrintable(folder));
        return;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const Options options = readOptions(application);
    if (const std::optional<QString> refusal = SampleKeyRanges::refusal(options.scale)) {
        std::fprintf(stderr, "%s\n", qPrintable(*refusal));
        return 2;
    }
    try {
        SampleMunicipality sample(options.folder, QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                                  QStringLiteral(ZOBRIA_DEMO_DIR));
        tell(sample.build(options.scale, options.older), options.folder);
        if (!sample.placeProgram(options.program)) {
            std::fprintf(stderr, "Cannot place %s in %s\n", qPrintable(options.program),
                         qPrintable(options.folder));
            return 1;
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Building the sample failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
