// Builds the sample municipality into a folder and places the program beside its VESKA.INI, so
// that the program started from that folder opens the sample's accounting year.
//
//   zobria_demo <folder> [--months N] [--entities N] [--rows-per-month N] [--tenders N]
//               [--collections-per-month N] [--program FILE]

#include "SampleMunicipality.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

struct Options
{
    QString folder;
    SampleScale scale;
    QString program;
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
    parser.addOptions({months, entities, rows, tenders, collections, program});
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
    return options;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const Options options = readOptions(application);
    try {
        SampleMunicipality sample(options.folder, QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                                  QStringLiteral(ZOBRIA_DEMO_DIR));
        const bool built = sample.build(options.scale);
        std::printf("%s %s\n", built ? "Built the sample municipality in" : "Sample up to date in",
                    qPrintable(options.folder));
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
