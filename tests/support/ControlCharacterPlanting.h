#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class Connection;

// Puts control characters into every text a database stores, as a pasted or imported text
// leaves them, whichever statement, look-up or header of a run reads it: every CHAR, VARCHAR
// and text-blob column of every table of the schema (RDB$RELATION_FIELDS). Inside each value,
// without its trailing blanks, each "." becomes LF, each blank CR, each "/" a tab and each "-"
// the control character 31: one character for one, so a value keeps its length and fits its
// column, and values equal before are equal after, so the statements still join and match
// alike. A value without those characters keeps its own.
class ControlCharacterPlanting
{
public:
    // Plants into the database; the columns planted, as TABLE.COLUMN, and of them those left
    // out (TABLE.COLUMN or COLUMN of any table) are not.
    static QStringList plant(Connection &database, const QStringList &leftOut = {});
    // Whether a line of a written file, up to its LF, ends with its CR and holds no other
    // control character.
    static bool holdsOnlyItsLineEnd(const QByteArray &line);
};
