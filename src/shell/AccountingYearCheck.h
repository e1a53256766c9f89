#pragma once

#include <QString>

class Connection;

// The accounting year a database holds (CADCLI.MEXER) against the year the program expects of
// it: the year of key Ano of VESKA.INI for the current year's database, the year before for the
// previous year's. A database copied from another year's folder would be read as that year's:
// the two must agree before anything is read from it or written into it. Every attach of a year
// database, and every probe of one, is checked here.
class AccountingYearCheck
{
public:
    enum class Database { CurrentYear, PreviousYear };

    // What the check expects: the year, the setting it comes from (as the message names it) and
    // which of the two year databases it is.
    AccountingYearCheck(const QString &expectedYear, const QString &setting,
                        Database database = Database::CurrentYear);

    // Reads the year of the database attached on connection: empty when it agrees, or when
    // either year is not known; otherwise the message that refuses the database.
    QString refusal(Connection &connection) const;

    // Empty when the years agree, or when either is not known (no key Ano, as for a database
    // named on a command line, or no client row); otherwise the message that refuses the
    // database, naming both years, the database and the setting.
    QString mismatch(const QString &databaseYear, const QString &database) const;

private:
    QString m_expectedYear;
    QString m_setting;
    Database m_database;
};
