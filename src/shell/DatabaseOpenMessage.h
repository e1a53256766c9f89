#pragma once

#include <QString>

class DatabaseFileProbe;

// What the user is told about a database that did not open, in one place for the program and
// the headless runs: where the database was looked for and which setting named it, why it did
// not open in Portuguese as far as the engine's error or the file tells, and the engine's own
// text after that. Lines are broken with CR, as the program's messages are.
class DatabaseOpenMessage
{
public:
    // The database file is not there. what names the database ("Base de Dados do sistema"),
    // setting where its path came from.
    static QString missing(const QString &what, const QString &database, const QString &setting);
    // The database is there and did not open.
    static QString notOpened(const QString &what, const DatabaseFileProbe &probe,
                             const QString &setting);
    // A database that is there and cannot be read, on one line: for one that did not open, why
    // (a damaged or incomplete file among others) and the engine's text; for one of another
    // year, the year check's refusal. Empty for a database that opened or is missing.
    static QString unusableDatabaseLine(const DatabaseFileProbe &probe);
    // Where the path of a year's database (the current or the previous one) comes from: keys of
    // section VESKA of VESKA.INI; on a line of its own after that, what is wrong with the file
    // when it is not there or has no year (key Ano), which leaves the path no database's.
    static QString yearSetting();
    // Where the path of the chart of accounts database TCE_PCASP.FDB comes from. Both say so when
    // a server path of a Linux server was joined with Windows separators (no SO_Servidor=LINUX).
    static QString pcaspSetting();
    // The engine's text of an error met after the database opened, with the Portuguese cause
    // first, on a line of its own, when the text tells a damaged or incomplete file, or one of
    // another engine version (DamagedDatabaseMessage); otherwise the text unchanged.
    static QString withDamageCause(const QString &engineText);

private:
    static QString causeText(const DatabaseFileProbe &probe);
    static QString iniInForce();
    static QString yearSettingFault();
    static QString serverSystemFault();
    // The keys, as they are for the local or the server mode of the VESKA.INI in force.
    static QString setting(const QString &localKeys, const QString &serverKeys);
};
