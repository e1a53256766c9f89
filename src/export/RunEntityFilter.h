#pragma once

#include <QString>

// The entity filter of a validated export run, as the statements of its files take it: a join,
// which a statement puts right after the table that holds the entity code, and a condition,
// which it appends to its WHERE clause. Both are written under the alias TABEMPRESA and built
// from integer codes only (EntityGroup).
struct RunEntityFilter
{
    // " AND (...)": the condition; empty when the entity or group was not found.
    QString filter;
    // A group's join of its members, which the condition needs; empty for one entity.
    QString join;

    // The filter of one entity: its code compared, no join.
    void filterEntity(int entityCode);
    // The filter of entity group groupCode: the join of its members and the group's condition.
    void filterGroup(int groupCode);
    // The filter and the join under the alias of the table that holds the entity code in a
    // statement; the join goes right after that table.
    QString filterAs(const QString &alias) const;
    QString joinAs(const QString &alias) const;
    // The filter and the join on the column that holds the entity code in a statement ("Z.UG"
    // of a journal line).
    QString filterOn(const QString &column) const;
    QString joinOn(const QString &column) const;
};
