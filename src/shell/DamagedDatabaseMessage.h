#pragma once

#include <QString>

class DatabaseError;

// What the user is told when the database engine reports a database file it cannot use as it
// is: a file cut short or no database at all, pages that fail the engine's checks (a page that
// reads as encrypted in a database that is not, a page of the wrong type, a bad checksum, an
// internal consistency check of the engine, "bugcheck"), or the on-disk structure of another
// engine version. The Portuguese cause comes first, then the engine's own text after the label
// every database message uses.
class DamagedDatabaseMessage
{
public:
    enum class Kind { None, IncompleteFile, DamagedPages, OtherVersion };

    // By the error's codes, or its text when the codes tell nothing.
    static Kind kindOf(const DatabaseError &error);
    static Kind kindOf(const QString &engineText);
    // The Portuguese cause of the kind, on one line; empty for None.
    static QString cause(Kind kind);

    // The explanation of error met on database, for the database layer's explainer: the cause
    // and the label; empty for an error of another kind.
    static QString explain(const DatabaseError &error, const QString &database);
    // The engine's text of an error that reached as text only, with the cause and the label
    // first when it tells one; a text that already has the label, or tells none, unchanged.
    static QString withCause(const QString &engineText);

    // After an internal consistency check the engine refuses every further statement of that
    // attachment ("can't continue after bugcheck"): the connection has to be opened again.
    static bool isBugcheck(const DatabaseError &error);

    static QString engineTextLabel();
};
