#include "LicitaconRunOptions.h"

#include "EntityCodeArgument.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

QCommandLineOption option(const char *name, const char *description, const char *value)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description),
                              QString::fromLatin1(value));
}

// The files of a comma-separated list of names; false when a name is no LicitaCon file.
bool readFiles(const QString &list, QList<LicitaconFile> &files)
{
    for (const QString &name : list.split(u',', Qt::SkipEmptyParts)) {
        const LicitaconFileInfo *found = nullptr;
        for (const LicitaconFileInfo &info : LicitaconFiles::all())
            if (info.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                found = &info;
        if (!found)
            return false;
        files.append(found->file);
    }
    return true;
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
    parser.process(arguments);

    LicitaconRunOptions options;
    options.programFolder = parser.value(folder);
    options.databaseFile = parser.value(database);
    options.server = parser.value(server);
    options.endDate = parser.value(end);
    options.mode
            = parser.isSet(group) ? GeraLicitaconPor::GrupoDeEntidade : GeraLicitaconPor::Entidade;
    options.code = parser.isSet(group) ? parser.value(group) : parser.value(entity);
    options.outputFolder = parser.value(output);
    bool filesKnown = true;
    if (parser.isSet(files) && parser.value(files) != u"all")
        filesKnown = readFiles(parser.value(files), options.files);
    const bool complete = (options.programFolder.isEmpty() != options.databaseFile.isEmpty())
                          && !options.endDate.isEmpty() && !options.code.isEmpty()
                          && !options.outputFolder.isEmpty() && filesKnown;
    if (!complete) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return std::nullopt;
    }
    if (!EntityCodeArgument::isNumber(parser.isSet(group) ? group.names().constFirst()
                                                          : entity.names().constFirst(),
                                      options.code))
        return std::nullopt;
    return options;
}
