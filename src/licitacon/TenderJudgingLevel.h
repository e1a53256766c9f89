#pragma once

#include <QString>

// How a tender is judged, as LICITACAO and LICITANTE write it: "L" by batch when its criterion
// text (CADLIC.DISCR7) contains "GLOBAL" and every item has a batch, "G" globally when it
// contains "GLOBAL" otherwise, "I" by item when it does not.
class TenderJudgingLevel
{
public:
    // A column "ITEM_SEM_LOTE" that is 1 when the tender (CADLIC alias) has an item without a
    // batch, else 0; the statements select it for of().
    static QString itemWithoutBatchSql(const QString &tender);
    static QString of(const QString &discr7, bool itemWithoutBatch);
    // The object characteristic that goes with the level: "LU" for "G", else "LT".
    static QString objectCharacteristic(const QString &level);
};
