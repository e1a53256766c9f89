#include "PadRunEntity.h"

#include "export/EntityGroup.h"

QString PadRunEntity::tipoEntidade() const
{
    return isGroup() ? QStringLiteral("G") : QStringLiteral("E");
}

QString PadRunEntity::filterAs(const QString &alias) const
{
    return EntityGroup::filterAs(filter, alias);
}

QString PadRunEntity::filterOn(const QString &column) const
{
    return QString(filter).replace(QStringLiteral("TABEMPRESA.EMPRESA"), column);
}
