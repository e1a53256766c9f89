#pragma once

#include "platform/report/DatabaseSum.h"

#include <QList>
#include <QVariant>

#include <functional>

class Region;
class Band;

// The running totals of the database sums of one section: one per field and reset group,
// added to at each record and set back to zero when their group starts again.
class SumTable
{
public:
    using ValueLookup = std::function<QVariant(const QString &fieldName)>;

    void collect(const Band &band);
    void add(const ValueLookup &currentValue);
    void reset(const QString &groupField);
    double value(const DatabaseSum &sum) const;

private:
    struct Total
    {
        QString fieldName;
        QString resetGroupField;
        double total = 0;
    };

    void collectRegion(const Region &region);
    const Total *find(const DatabaseSum &sum) const;

    QList<Total> m_totals;
};
