#pragma once

#include <QList>
#include <QString>

// The JOIN clauses of a SELECT, told from its text, each with what it takes to find the row it
// joins to one row of the statement: the joined table and alias, the ON condition's equality
// of one of its columns with another alias's column, and the FROM and WHERE of the select that
// holds the clause (the statement itself, a derived table or a UNION branch in it).
struct StatementJoin
{
    QString table;
    QString alias;
    // The joined table's column of the equality and the "ALIAS.COLUMN" it equals; both empty
    // when the ON condition has no such equality.
    QString column;
    QString other;
    // "FROM ..." up to the WHERE, and the WHERE's condition (empty when none).
    QString from;
    QString where;

    // The statement of the joined key of the select's first row that has one: the key the row
    // of the joined table has for one record of the select.
    QString firstJoinedKey() const;

    static QList<StatementJoin> of(const QString &sql);
};
