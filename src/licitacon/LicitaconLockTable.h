#pragma once

#include <QString>

class Connection;

// The table whose one row a LicitaCon run that marks what it sent holds locked: a table of this
// program's own, which nothing else reads or changes, so that a run neither waits for nor makes
// wait anyone who edits the accounting data. A database that lacks it gets it on the first run:
// the account must then be allowed to create tables (the database's owner is); every account
// may use it once it is there.
class LicitaconLockTable
{
public:
    // Makes the table and its row when missing. Raises InOutError saying what to do when the
    // table is missing and the account may not create it.
    static void ensure(Connection &connection);

    // The statement that locks the row.
    static QString lockStatement();

private:
    static QString cannotCreate(const QString &reason);
    static bool exists(Connection &connection);
    static void create(Connection &connection);
    static void addRow(Connection &connection);
};
