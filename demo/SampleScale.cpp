/*
 * Builds the scale's key from its four counts, and appends the collections count only when it is
 * zero or more.
 */
#include "SampleScale.h"

QString SampleScale::key() const
{
    const QString key = QStringLiteral("%1m-%2e-%3r-%4t")
                                .arg(months)
                                .arg(entities)
                                .arg(rowsPerMonth)
                                .arg(tenders);
    return collectionsPerMonth < 0 ? key : key + QStringLiteral("-%1c").arg(collectionsPerMonth);
}
