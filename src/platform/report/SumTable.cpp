#include "platform/report/SumTable.h"

#include "platform/report/Band.h"
#include "platform/report/DisplayFormat.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The exact sum at the larger of the two scales. Throws std::overflow_error when it does not fit
// in 64 bits rather than print a wrong total.
Decimal exactSum(const Decimal &left, const Decimal &right)
{
    const int scale = std::max(left.scale(), right.scale());
    qint64 sum = 0;
    if (__builtin_add_overflow(left.rescaled(scale).scaledValue(),
                               right.rescaled(scale).scaledValue(), &sum))
        throw std::overflow_error("report sum out of range");
    return Decimal(sum, scale);
}

QVariant added(const QVariant &total, const QVariant &value)
{
    if (value.isNull())
        return total;
    const std::optional<Decimal> exactTotal = DisplayFormat::exactNumber(total);
    const std::optional<Decimal> exactValue = DisplayFormat::exactNumber(value);
    if (exactTotal && exactValue)
        return QVariant::fromValue(exactSum(*exactTotal, *exactValue));
    return DisplayFormat::toDouble(total) + DisplayFormat::toDouble(value);
}

} // namespace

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
    for (Total &total : m_totals) {
        const QVariant value = currentValue(total.fieldName);
        const std::optional<Decimal> printed
                = DisplayFormat::printedNumber(value, total.displayFormat);
        total.total = added(total.total, printed ? QVariant::fromValue(*printed) : value);
    }
}

void SumTable::reset(const QString &groupField)
{
    for (Total &total : m_totals) {
        if (total.resetGroupField.compare(groupField, Qt::CaseInsensitive) == 0)
            total.total = QVariant::fromValue(Decimal());
    }
}

QVariant SumTable::value(const DatabaseSum &sum) const
{
    const Total *total = find(sum);
    return total ? total->total : QVariant::fromValue(Decimal());
}

void SumTable::collectRegion(const Region &region)
{
    for (const ReportElement &element : region.elements()) {
        const DatabaseSum *sum = std::get_if<DatabaseSum>(&element);
        if (sum && !find(*sum))
            m_totals.append({sum->fieldName(), sum->resetGroupField(), sum->displayFormat()});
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
