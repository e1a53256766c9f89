/*
 * Gives the run's entity filter for a table alias, via EntityGroup.
 */
#include "LicitaconEntity.h"

#include "export/EntityGroup.h"

QString LicitaconEntity::filterAs(const QString &alias) const
{
    return EntityGroup::filterAs(filter, alias);
}
