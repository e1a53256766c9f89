#include "platform/report/Band.h"

#include "platform/report/ReportSection.h"

namespace {

QString itemName(const Band::StackItem &item)
{
    return std::visit([](const auto &stacked) { return stacked.name(); }, item);
}

} // namespace

Band::Band(double heightMm)
    : Region(QString(), heightMm)
{ }

void Band::addRegion(const Region &region)
{
    m_stack.append(region);
}

void Band::addSubReport(const SubReport &subReport)
{
    m_stack.append(subReport);
}

Region *Band::region(const QString &name)
{
    const qsizetype index = indexOf(name);
    return index < 0 ? nullptr : std::get_if<Region>(&m_stack[index]);
}

SubReport *Band::subReport(const QString &name)
{
    const qsizetype index = indexOf(name);
    return index < 0 ? nullptr : std::get_if<SubReport>(&m_stack[index]);
}

void Band::placeAfter(const QString &name, const QString &afterName)
{
    const qsizetype from = indexOf(name);
    if (from < 0 || indexOf(afterName) < 0 || name == afterName)
        return;
    StackItem item = m_stack.takeAt(from);
    m_stack.insert(indexOf(afterName) + 1, std::move(item));
}

qsizetype Band::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_stack.size(); ++i) {
        if (itemName(m_stack.at(i)) == name)
            return i;
    }
    return -1;
}
