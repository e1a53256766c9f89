#pragma once

#include <QString>

class DatabaseError;

// The user's reading of a database error that the program installs into the database layer, so
// that every path that shows or writes the error says it first: a right the account lacks
// (MissingRightMessage), or a database damaged or of another engine version
// (DamagedDatabaseMessage).
class DatabaseErrorExplanation
{
public:
    static void install();
    static QString explain(const DatabaseError &error, const QString &database);
};
