#pragma once

#include <QString>

// Opens a database file with a throw-away connection and tells what it found: the file opens,
// the file is not there, or it is there and does not open, with the engine's reason (a damaged
// or truncated file, a file that is no database, a database held by a process that runs the
// engine with other settings, an unusable engine lock folder).
class DatabaseFileProbe
{
public:
    enum class Outcome { Opened, Missing, NotOpened };

    // The file NomeArquivo in the database folder of location code CodigoLocal: the folder is
    // RetornaCaminho of the code with its first "D" turned into "B" ("D" gives "B", "DA" gives
    // "BA", "TD" gives "TB"). An error of the resolver reaches the caller. A file on a server
    // ("host:path") cannot be looked for, so every failure there is NotOpened.
    static DatabaseFileProbe probe(const QString &NomeArquivo, const QString &CodigoLocal);

    Outcome outcome() const { return m_outcome; }
    // The database as the connection names it (a local file or "host:path").
    const QString &database() const { return m_database; }
    // The engine's message when the file did not open.
    const QString &reason() const { return m_reason; }
    // Another process holds the database with other engine settings.
    bool inUse() const { return m_inUse; }

private:
    DatabaseFileProbe(Outcome outcome, const QString &database, const QString &reason = QString(),
                      bool inUse = false);

    Outcome m_outcome;
    QString m_database;
    QString m_reason;
    bool m_inUse;
};
