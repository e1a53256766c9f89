#include "RevenueRowType.h"

#include "shell/funcoes.h"

bool RevenueRowType::mayHaveLine(const QString &tipo, const QString &resource)
{
    const QString type = tipo.trimmed();
    if (type == u"S")
        return true;
    if (type != u"A")
        return false;
    const QString digits = SoNumeros(resource);
    return digits.count(u'0') < digits.size();
}
