/*
 * Gives tender statements their ITEM_SEM_LOTE column, then turns a tender's criterion text and
 * that flag into a judging level and the object characteristic that goes with it.
 */
#include "TenderJudgingLevel.h"

QString TenderJudgingLevel::itemWithoutBatchSql(const QString &tender)
{
    return QStringLiteral("case when exists (select 1 from CADPROLIC w where w.NUMLIC = "
                          "%1.NUMLIC and w.LOTELIC is null) then 1 else 0 end as ITEM_SEM_LOTE")
            .arg(tender);
}

QString TenderJudgingLevel::of(const QString &discr7, bool itemWithoutBatch)
{
    // The match is case-sensitive, so a lower-case "global" yields "I".
    if (!discr7.contains(u"GLOBAL"))
        return QStringLiteral("I");
    return itemWithoutBatch ? QStringLiteral("G") : QStringLiteral("L");
}

QString TenderJudgingLevel::objectCharacteristic(const QString &level)
{
    return level == u"G" ? QStringLiteral("LU") : QStringLiteral("LT");
}
