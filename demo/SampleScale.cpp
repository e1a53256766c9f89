#include "SampleScale.h"

QString SampleScale::key() const
{
    return QStringLiteral("%1m-%2e-%3r-%4t")
            .arg(months)
            .arg(entities)
            .arg(rowsPerMonth)
            .arg(tenders);
}
