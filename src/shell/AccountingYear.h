#pragma once

#include <QString>

class Connection;

// The accounting year of a database as the runs check it and write it into each file's header:
// CADCLI.MEXER read through a cursor, so on one line like every text the files take; empty
// without a client row.
class AccountingYear
{
public:
    static QString read(Connection &connection);
};
