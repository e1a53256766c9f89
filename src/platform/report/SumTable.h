#pragma once

#include "platform/db/Decimal.h"
#include "platform/report/DatabaseSum.h"

#include <QList>
#include <QVariant>

#include <functional>

class Region;
class Band;

// The running totals of the database sums of one section: one per field and reset group,
// added to at each record and set back to zero when their group starts again. Decimal and
// integer values add up exactly as a Decimal; a floating value turns the total into a double.
// A sum with a display format adds each value as that format prints it (an amount to the cent),
// so that the printed total is the sum of the printed amounts.
class SumTable
{
public:
    using ValueLookup = std::function<QVariant(const QString &fieldName)>;

    void collect(const Band &band);
    void add(const ValueLookup &currentValue);
    void reset(const QString &groupField);
    QVariant value(const DatabaseSum &sum) const;

private:
    struct Total
    {
        QString fieldName;
        QString resetGroupField;
        QString displayFormat;
        QVariant total = QVariant::fromValue(Decimal());
    };

    void collectRegion(const Region &region);
    const Total *find(const DatabaseSum &sum) const;

    QList<Total> m_totals;
};
