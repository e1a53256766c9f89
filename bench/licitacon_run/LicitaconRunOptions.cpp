/*
 * Declares the options of the headless LicitaCon run, copies their values, then checks them in
 * order: the required ones, all reported together, then the end date's format, then the file list,
 * then whether the code is a number. Each failing check prints its reason and returns nothing, and
 * the caller exits with status 2.
 */
#include "LicitaconRunOptions.h"

#include "CommandLineValue.h"
#include "EntityCodeArgument.h"

#include <QCommandLineParser>
#include <QDate>

#include <cstdio>

namespace {

// Turns the Latin-1 name, description and value name into an option that takes a value.
QCommandLineOption option(const char *name, const char *description, const char *value)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description),
                              QString::fromLatin1(value));
}

// The names of every LicitaCon file, which are the only values --files accepts.
QStringList fileNames()
{
    QStringList names;
    for (const LicitaconFileInfo &info : LicitaconFiles::all())
        names.append(info.name);
    return names;
}

// The files of a comma-separated list of names; nothing when a name is no LicitaCon file.
std::optional<QList<LicitaconFile>> readFiles(const QString &option, const QString &list)
{
    const std::optional<QStringList> names = CommandLineValue::names(option, list, fileNames());
    if (!names)
        return std::nullopt;
    QList<LicitaconFile> files;
    // Files come in the order of LicitaconFiles::all(), whatever order was given, and a name
    // listed twice adds its file once.
    for (const LicitaconFileInfo &info : LicitaconFiles::all()) {
        if (names->contains(info.name))
            files.append(info.file);
    }
    return files;
}

} // namespace

std::optional<LicitaconRunOptions> LicitaconRunOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "Runs the LicitaCon check and export without a window and times each file."));
    parser.addHelpOption();
    const auto folder = option("folder", "Program folder with its VESKA.INI.", "folder");
    const auto database = option("database", "Accounting database file.", "file");
    const auto server = option("server", "Firebird server on this machine (host or host/port).",
                               "host[/port]");
    const auto end = option("end", "End date, dd/mm/yyyy.", "date");
    const auto entity = option("entity", "Entity code.", "code");
    const auto group = option("group", "Entity group code.", "code");
    const auto output = option("output", "Output folder.", "folder");
    const auto files = option("files",
                              "Comma-separated files (PESSOAS,...) or all; a part never marks "
                              "anything as sent.",
                              "list");
    parser.addOptions({folder, database, server, end, entity, group, output, files});
    // process handles --help and unknown options itself and exits the program.
    parser.process(arguments);

    LicitaconRunOptions options;
    options.programFolder = parser.value(folder);
    options.databaseFile = parser.value(database);
    options.server = parser.value(server);
    options.endDate = parser.value(end);
    // When --group and --entity are both given, the group wins for both mode and code.
    options.mode
            = parser.isSet(group) ? GeraLicitaconPor::GrupoDeEntidade : GeraLicitaconPor::Entidade;
    options.code = parser.isSet(group) ? parser.value(group) : parser.value(entity);
    options.outputFolder = parser.value(output);
    QStringList missing;
    // Exactly one of the two must be given: equal emptiness means both were given or neither was.
    if (options.programFolder.isEmpty() == options.databaseFile.isEmpty())
        missing.append(QStringLiteral("--folder ou --database (uma delas)"));
    if (options.endDate.isEmpty())
        missing.append(QStringLiteral("--end"));
    if (options.code.isEmpty())
        missing.append(QStringLiteral("--entity ou --group"));
    if (options.outputFolder.isEmpty())
        missing.append(QStringLiteral("--output"));
    // Every missing option is listed together, and then the whole help text goes to stderr.
    if (!CommandLineValue::present(missing)) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return std::nullopt;
    }
    // The date must match dd/MM/yyyy strictly: a day or month written with one digit fails, and so
    // does a day that the month does not have.
    if (!QDate::fromString(options.endDate, QStringLiteral("dd/MM/yyyy")).isValid()) {
        CommandLineValue::sayWrong(QStringLiteral("A data final (--end) deve ser uma data "
                                                  "dd/mm/aaaa: \"%1\" não é.")
                                           .arg(options.endDate));
        return std::nullopt;
    }
    // A missing --files or the value "all" leaves files empty, which means every file plus the
    // sent marking.
    if (parser.isSet(files) && parser.value(files) != u"all") {
        const std::optional<QList<LicitaconFile>> chosen
                = readFiles(files.names().constFirst(), parser.value(files));
        if (!chosen)
            return std::nullopt;
        options.files = *chosen;
    }
    // The code is checked against the option it came from, so an error names --group or --entity
    // correctly.
    if (!EntityCodeArgument::isNumber(parser.isSet(group) ? group.names().constFirst()
                                                          : entity.names().constFirst(),
                                      options.code))
        return std::nullopt;
    return options;
}
