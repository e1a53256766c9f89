#include "SampleScale.h"

QString SampleScale::key() const
{
    return QStringLiteral("%1m-%2e-%3r").arg(months).arg(entities).arg(rowsPerMonth);
}
