#pragma once

#include <QString>

class DatabaseError;

// What the user is told when the account the program attaches with lacks a right on a table,
// view or procedure of one of the accounting databases: the right, the object and the database
// (the year's, the previous year's or the chart of accounts'), in Portuguese, before the server's
// own text. Installed into the database layer (DatabaseErrorExplanation), so that every path
// that shows or writes the error (the program's boxes, the runs' logs, the headless runs'
// output) says it.
class MissingRightMessage
{
public:
    // The explanation of error met on database; empty for an error of another kind.
    static QString explain(const DatabaseError &error, const QString &database);

private:
    static QString rightName(const QString &access);
    static QString objectKind(const QString &kind, const QString &name, const QString &database);
    static bool isView(const QString &database, const QString &name);
    static QString objectName(const QString &kind, const QString &name);
    static QString databaseName(const QString &database);
};
