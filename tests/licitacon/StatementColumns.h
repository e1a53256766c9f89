#pragma once

#include <QString>

#include <map>
#include <set>

// What a statement's text reads, found from the text alone: the tables its FROM and JOIN
// clauses name, each with the aliases it goes by, and every ALIAS.COLUMN reference resolved to
// the tables that alias stands for (one alias may stand for different tables in different
// subqueries, so a reference yields every candidate; a check against the schema keeps the
// real ones). Names are upper case; string literals are ignored.
class StatementColumns
{
public:
    using TableColumn = std::pair<QString, QString>;

    explicit StatementColumns(const QString &sql);

    // (table, column) for every ALIAS.COLUMN reference.
    const std::set<TableColumn> &columns() const { return m_columns; }
    // The tables named after a JOIN keyword.
    const std::set<QString> &joinedTables() const { return m_joined; }

private:
    void readTables(const QString &text);
    void readColumns(const QString &text);

    std::multimap<QString, QString> m_tablesOfAlias;
    std::set<TableColumn> m_columns;
    std::set<QString> m_joined;
};
