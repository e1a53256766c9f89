#pragma once

#include <QString>

#include <functional>

class AccountingYearCheck;
class DatabaseError;

// Opens a database file with a throw-away connection and tells what it found: the file opens,
// the file is not there, or it is there and does not open, with the engine's reason (a damaged
// or truncated file, a file that is no database, a database held by a process that runs the
// engine with other settings, an unusable engine lock folder, a file the server may not read, a
// server that refused the account or did not answer), or, when asked to check the year, that the
// database opens and holds another accounting year than the one expected of it.
class DatabaseFileProbe
{
public:
    enum class Outcome { Opened, Missing, NotOpened, OtherYear };
    // What kept the database from opening, where the engine's error or the file tells it.
    enum class Cause {
        Other,
        LoginRefused,
        ServerUnreachable,
        NotADatabase,
        DamagedPages,
        OtherVersion,
        InUse,
        NoPermission,
        Folder
    };

    // The file NomeArquivo in the database folder of location code CodigoLocal: the folder is
    // RetornaCaminho of the code with its first "D" turned into "B" ("D" gives "B", "DA" gives
    // "BA", "TD" gives "TB"). An error of the resolver reaches the caller. A file on a server
    // ("host:path") is looked for in the folder of the code itself, which for "D" and "DA" is
    // the server's folder as this machine sees it (Diretorio_Servidor); the server's own reason
    // does not tell a missing file in a way to rely on, as it words it in its own language.
    // There is no such folder for "TD" (the resolver would create it), so every failure of a
    // "TD" file on a server is NotOpened.
    // With a year check, a database that opens is also checked for its year (OtherYear, with the
    // check's refusal as the reason).
    static DatabaseFileProbe probe(const QString &NomeArquivo, const QString &CodigoLocal,
                                   const AccountingYearCheck *yearCheck = nullptr);
    // A database named by its path as a connection takes it (a file of this machine or
    // "host:path").
    static DatabaseFileProbe probePath(const QString &databasePath);
    // A database file known to be missing without opening it (a connection's name of it).
    static DatabaseFileProbe missing(const QString &database);

    Outcome outcome() const { return m_outcome; }
    Cause cause() const { return m_cause; }
    // The database as the connection names it (a local file or "host:path").
    const QString &database() const { return m_database; }
    // The engine's message when the file did not open; the refusal of the year check for
    // OtherYear.
    const QString &reason() const { return m_reason; }
    // Another process holds the database with other engine settings.
    bool inUse() const { return m_inUse; }

private:
    DatabaseFileProbe(Outcome outcome, const QString &database, const QString &reason = QString(),
                      bool inUse = false, Cause cause = Cause::Other);
    // Opens the database; isMissing tells, after a failure, whether the file is not there.
    static DatabaseFileProbe open(const QString &databasePath,
                                  const std::function<bool(const QString &database)> &isMissing,
                                  const AccountingYearCheck *yearCheck = nullptr);
    static Cause causeOf(const DatabaseError &error, const QString &database);
    static bool isMissing(const QString &database, const QString &NomeArquivo,
                          const QString &CodigoLocal);

    Outcome m_outcome;
    Cause m_cause;
    QString m_database;
    QString m_reason;
    bool m_inUse;
};
