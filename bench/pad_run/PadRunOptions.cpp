/*
 * Turns the headless PAD run's command line into PadRunOptions. Every option is declared on one
 * QCommandLineParser, the arguments are processed, and values and flags are copied. Then the
 * required options are checked, the month is parsed, the file list is matched against
 * PadFileItems::texts(), and the entity or group code is checked. Any failed check returns
 * std::nullopt, which lets the caller stop before any database work. Only the check for required
 * options prints the help text here; the other checks are left to the helpers they call.
 */
#include "PadRunOptions.h"

#include "CommandLineValue.h"
#include "EntityCodeArgument.h"

#include "pad/PadFileItems.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

// Builds an option that takes a value. The switches below are built directly because this helper
// always passes a value name.
QCommandLineOption option(const char *name, const char *description, const char *value)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description),
                              QString::fromLatin1(value));
}

} // namespace

std::optional<PadRunOptions> PadRunOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "Runs the PAD validation and export without a window and times each file."));
    parser.addHelpOption();
    const auto folder = option("folder", "Program folder with its VESKA.INI.", "folder");
    const auto database = option("database", "Accounting database file.", "file");
    const auto server = option("server", "Firebird server on this machine (host or host/port).",
                               "host[/port]");
    const auto month = option("month", "Reference month, 1 to 12.", "month");
    const auto entity = option("entity", "Entity code.", "code");
    const auto group = option("group", "Entity group code.", "code");
    const auto output = option("output", "Output folder.", "folder");
    const auto previous = option("previous", "Folder of the previous year's files.", "folder");
    const QCommandLineOption previousFiles(
            QStringLiteral("previous-files"),
            QStringLiteral("Previous-year files from the folder only, not from the work tables."));
    const QCommandLineOption importBrubAnt(
            QStringLiteral("import-brub-ant"),
            QStringLiteral("Load the previous year's EMPENHO, LIQUIDAC and PAGAMENT into the work "
                           "table first and write BRUB_ANT from it."));
    const QCommandLineOption loadPrevious(
            QStringLiteral("load-previous"),
            QStringLiteral("Load the previous-year folder's register and previous-year files into "
                           "their tables first, as the PAD screen's two buttons do."));
    const QCommandLineOption peakPerFile(
            QStringLiteral("peak-per-file"),
            QStringLiteral("Run each file alone and then all of them, each in a process of its "
                           "own, and print each run's peak memory."));
    const QCommandLineOption isql(
            QStringLiteral("isql"),
            QStringLiteral("Also time isql-fb running each file's statements (CPU, least of 3) "
                           "and print the writer's CPU over it."));
    const auto files = option("files", "Comma-separated items (EMPENHO,...) or all.", "list");
    parser.addOptions({folder, database, server, month, entity, group, output, previous,
                       previousFiles, importBrubAnt, loadPrevious, peakPerFile, isql, files});
    // QCommandLineParser::process itself ends the process on --help or on an unknown option, so
    // the code below runs only for accepted arguments.
    parser.process(arguments);

    PadRunOptions options;
    options.programFolder = parser.value(folder);
    options.databaseFile = parser.value(database);
    options.server = parser.value(server);
    // When both --group and --entity are given, the group wins, for both the mode and the code.
    options.mode = parser.isSet(group) ? GeraPadPor::GrupoDeEntidade : GeraPadPor::Entidade;
    options.code = parser.isSet(group) ? parser.value(group) : parser.value(entity);
    options.outputFolder = parser.value(output);
    options.previousYearFolder = parser.value(previous);
    options.previousYearFilesOnly = parser.isSet(previousFiles);
    options.importBrubAnt = parser.isSet(importBrubAnt);
    options.loadPrevious = parser.isSet(loadPrevious);
    options.peakPerFile = parser.isSet(peakPerFile);
    options.isql = parser.isSet(isql);
    QStringList missing;
    // Exactly one of --folder and --database must be given: both empty or both set counts as an
    // error.
    if (options.programFolder.isEmpty() == options.databaseFile.isEmpty())
        missing.append(QStringLiteral("--folder ou --database (uma delas)"));
    if (!parser.isSet(month))
        missing.append(QStringLiteral("--month"));
    if (options.code.isEmpty())
        missing.append(QStringLiteral("--entity ou --group"));
    if (options.outputFolder.isEmpty())
        missing.append(QStringLiteral("--output"));
    // The four checks are gathered first, so one message can name everything that is absent. When
    // the helper answers false, the usage goes to the error output and nothing is returned.
    if (!CommandLineValue::present(missing)) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return std::nullopt;
    }
    // The month's text is read only after the presence check, so a run without --month never
    // reaches this parse.
    const std::optional<int> monthNumber = CommandLineValue::month(parser.value(month));
    if (!monthNumber)
        return std::nullopt;
    options.month = *monthNumber;
    // An unset --files or the value "all" leaves options.files empty, which the run reads as every
    // item. Any other value must name items from PadFileItems::texts(), and the option's own name
    // is passed for the helper's messages.
    if (parser.isSet(files) && parser.value(files) != u"all") {
        const std::optional<QStringList> items = CommandLineValue::names(
                files.names().constFirst(), parser.value(files), PadFileItems::texts());
        if (!items)
            return std::nullopt;
        options.files = *items;
    }
    // The code is checked under the name of the option it came from, so a group code is checked as
    // --group.
    if (!EntityCodeArgument::isNumber(parser.isSet(group) ? group.names().constFirst()
                                                          : entity.names().constFirst(),
                                      options.code))
        return std::nullopt;
    // Without --previous, the previous year's files are looked for in the output folder; for
    // example, --output /o alone gives previousYearFolder /o.
    if (options.previousYearFolder.isEmpty())
        options.previousYearFolder = options.outputFolder;
    return options;
}
