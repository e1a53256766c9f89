/*
 * Fills the join and the condition from EntityGroup and renders each under a statement's alias or
 * column.
 */
#include "RunEntityFilter.h"

#include "EntityGroup.h"

void RunEntityFilter::filterEntity(int entityCode)
{
    // The join is cleared so that a filter switched from a group to one entity carries no member
    // join from before.
    join.clear();
    filter = EntityGroup::entityFilter(entityCode);
}

void RunEntityFilter::filterGroup(int groupCode)
{
    join = EntityGroup::groupJoin();
    filter = EntityGroup::groupFilter(groupCode);
}

QString RunEntityFilter::filterAs(const QString &alias) const
{
    return EntityGroup::filterAs(filter, alias);
}

QString RunEntityFilter::joinAs(const QString &alias) const
{
    return EntityGroup::filterAs(join, alias);
}

QString RunEntityFilter::filterOn(const QString &column) const
{
    return EntityGroup::filterOn(filter, column);
}

QString RunEntityFilter::joinOn(const QString &column) const
{
    return EntityGroup::filterOn(join, column);
}
