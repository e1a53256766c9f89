#include "PadRunEntity.h"

#include "export/EntityGroup.h"

void PadRunEntity::setGroup(int groupCode)
{
    mode = GeraPadPor::GrupoDeEntidade;
    code = groupCode;
    join = EntityGroup::groupJoin();
    filter = EntityGroup::groupFilter(groupCode);
}

QString PadRunEntity::tipoEntidade() const
{
    return isGroup() ? QStringLiteral("G") : QStringLiteral("E");
}

QString PadRunEntity::filterAs(const QString &alias) const
{
    return EntityGroup::filterAs(filter, alias);
}

QString PadRunEntity::joinAs(const QString &alias) const
{
    return EntityGroup::filterAs(join, alias);
}

QString PadRunEntity::filterOn(const QString &column) const
{
    return EntityGroup::filterOn(filter, column);
}

QString PadRunEntity::joinOn(const QString &column) const
{
    return EntityGroup::filterOn(join, column);
}
