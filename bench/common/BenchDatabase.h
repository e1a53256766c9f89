#pragma once

#include <QString>
#include <QTemporaryDir>

#include <optional>

// The accounting database a headless run opens: the file its program folder's VESKA.INI names,
// or a database file given on the command line, through the embedded engine or a Firebird
// server on this machine ("host" or "host/port"). Fills Tdm's accounting year. A database that
// does not open, or holds another year than the program folder's VESKA.INI names, raises
// ProgramTermination with the message the program would show.
//
// A run given a database file has no program folder: it reads one of its own, made for the
// run, whose VESKA.INI gives the database's year and the folders around the file as an
// installation lays them out (ARQyyyy folders under one root): the year's data folder is the
// file's own, the previous year's database is found in the folder of that year beside it.
class BenchDatabase
{
public:
    // dm must exist; the program folder, when given, is already set.
    void open(const QString &databaseFile, const QString &server);

private:
    void useFolderAround(const QString &databaseFile, const QString &year);

    static QString yearOf(const QString &database);
    static void checkOpens(const QString &database, const QString &setting);
    static QString path(const QString &databaseFile, const QString &server);
    static QString configuredDatabase();

    std::optional<QTemporaryDir> m_programFolder;
};
