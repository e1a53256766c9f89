#pragma once

#include <QString>

// The embedded database engine reads its settings (firebird.conf) from the folder that the
// environment variable FIREBIRD names, once, when the client library is first used. A folder
// "firebird" beside the program holds the settings the program runs with: databases opened
// shared, so that two instances of the program, or the program and isql-fb started with the
// same FIREBIRD, can work on one database file at the same time.
class EmbeddedEngineFolder
{
public:
    static QString beside(const QString &programFolder);
    // Names the folder beside the program for the engine, unless FIREBIRD is already set or
    // there is no such folder. Must run before the first database call. True when it did.
    static bool useBeside(const QString &programFolder);
};
