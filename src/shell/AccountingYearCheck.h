#pragma once

#include <QString>

// The accounting year the open database holds (CADCLI.MEXER) against the year the program was
// opened for (key Ano of VESKA.INI, which also chose the database file). A database copied from
// another year's folder would be read and marked as this year's: the two must agree before
// anything is read or written.
class AccountingYearCheck
{
public:
    // Empty when the years agree, or when either is not known (no key Ano, as for a database
    // named on a command line, or no client row); otherwise the message that refuses the
    // database, naming both years, the database and the setting.
    static QString mismatch(const QString &databaseYear, const QString &settingsYear,
                            const QString &database, const QString &setting);
};
