/*
 * Keeps the row type rule in two forms: mayHaveLine tests a row's texts, leftOutByRule gives the
 * SQL condition.
 */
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
    // "0000" has four zeros in four digits and fails; "0001" passes.
    return digits.count(u'0') < digits.size();
}

QString RevenueRowType::leftOutByRule(const QString &code, const QString &resource)
{
    return QStringLiteral("(COALESCE(%1, '') LIKE '9%' OR COALESCE(%2, '1') NOT SIMILAR TO "
                          "'%[1-9]%')")
            .arg(code, resource);
}
