#include "PadRunEntity.h"

// Switches to group mode with the group's code, then applies the inherited group filter.
void PadRunEntity::setGroup(int groupCode)
{
    mode = GeraPadPor::GrupoDeEntidade;
    code = groupCode;
    filterGroup(groupCode);
}

QString PadRunEntity::tipoEntidade() const
{
    return isGroup() ? QStringLiteral("G") : QStringLiteral("E");
}
