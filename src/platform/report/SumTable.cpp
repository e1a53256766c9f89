#include "platform/report/SumTable.h"

#include "platform/report/Band.h"

void SumTable::collect(const Band &band)
{
    collectRegion(band);
    for (const Band::StackItem &item : band.stackedItems()) {
        if (const Region *region = std::get_if<Region>(&item))
            collectRegion(*region);
    }
}

void SumTable::add(const ValueLookup &currentValue)
{
    for (Total &total : m_totals)
        total.total += currentValue(total.fieldName).toDouble();
}

void SumTable::reset(const QString &groupField)
{
    for (Total &total : m_totals) {
        if (total.resetGroupField.compare(groupField, Qt::CaseInsensitive) == 0)
            total.total = 0;
    }
}

double SumTable::value(const DatabaseSum &sum) const
{
    const Total *total = find(sum);
    return total ? total->total : 0;
}

void SumTable::collectRegion(const Region &region)
{
    for (const ReportElement &element : region.elements()) {
        const DatabaseSum *sum = std::get_if<DatabaseSum>(&element);
        if (sum && !find(*sum))
            m_totals.append({sum->fieldName(), sum->resetGroupField()});
    }
}

const SumTable::Total *SumTable::find(const DatabaseSum &sum) const
{
    for (const Total &total : m_totals) {
        if (total.fieldName == sum.fieldName() && total.resetGroupField == sum.resetGroupField())
            return &total;
    }
    return nullptr;
}
