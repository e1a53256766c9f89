#include "platform/report/Region.h"

Region::Region(const QString &name, double heightMm)
    : m_name(name)
    , m_heightMm(heightMm)
{ }

void Region::add(const ReportElement &element)
{
    m_elements.append(element);
}

ElementBase *Region::element(const QString &name)
{
    for (ReportElement &element : m_elements) {
        ElementBase &base = elementBase(element);
        if (base.name() == name)
            return &base;
    }
    return nullptr;
}
