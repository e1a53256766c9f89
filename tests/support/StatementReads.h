#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// What a SELECT reads, told from its text: the tables its FROM and JOIN clauses name under
// their aliases (an alias may stand for several tables in different subqueries), the
// ALIAS.COLUMN references, the tables of its JOIN clauses, and for each reference the names of
// the select-list items whose expression holds it (under which a writer may name the column).
// A derived table's alias names no table; its columns pass by their own names.
class StatementReads
{
public:
    explicit StatementReads(const QString &sql);

    // The tables the alias stands for, upper case.
    QStringList tablesOf(const QString &alias) const { return m_tables.values(alias); }
    // "ALIAS.COLUMN" of every reference, upper case.
    const QSet<QString> &references() const { return m_references; }
    // Every table the statement names, upper case.
    QStringList tables() const { return m_tables.values(); }
    // The tables named by a JOIN clause.
    const QSet<QString> &joinedTables() const { return m_joined; }
    // The output names of the select-list items that hold the reference "ALIAS.COLUMN".
    QStringList itemNamesOf(const QString &reference) const
    {
        return m_itemNames.values(reference);
    }
    // Whether every occurrence of the reference in that item is inside a COALESCE whose last
    // argument is a literal or a column (a register's own value), or in a condition of a CASE
    // whose ELSE is a literal: the statement itself gives the null its value.
    bool defaultedIn(const QString &reference, const QString &itemName) const
    {
        return m_defaulted.contains(reference + u'@' + itemName);
    }

    // Whether every occurrence of the reference in the statement, in its conditions as in its
    // select lists, is inside a COALESCE whose last argument is a literal or a column.
    bool defaultedEverywhere(const QString &reference) const
    {
        return m_references.contains(reference) && !m_bareReferences.contains(reference);
    }

private:
    void readSources(const QString &sql);
    void readBareReferences(const QString &sql);
    void readSelectLists(const QString &sql);
    void readItem(const QString &item);

    QMultiMap<QString, QString> m_tables;
    QSet<QString> m_references;
    QSet<QString> m_joined;
    QMultiMap<QString, QString> m_itemNames;
    QSet<QString> m_defaulted;
    // The references with an occurrence outside any COALESCE with a literal last argument.
    QSet<QString> m_bareReferences;
};
