#pragma once

#include <QString>

// The accounting database a headless run opens: the file its program folder's VESKA.INI names,
// or a database file given on the command line, through the embedded engine or a Firebird
// server on this machine ("host" or "host/port"). Fills Tdm's accounting year. A database that
// does not open raises ProgramTermination with the message the program would show.
class BenchDatabase
{
public:
    // dm must exist; the program folder, when given, is already set.
    static void open(const QString &databaseFile, const QString &server);

private:
    static void checkOpens(const QString &database, const QString &setting);
    static QString path(const QString &databaseFile, const QString &server);
    static QString configuredDatabase();
};
