#include "platform/report/SubReport.h"

#include "platform/report/ReportSection.h"

SubReport::SubReport(const QString &name, ReportPipeline *pipeline)
    : m_name(name)
    , m_section(std::make_unique<ReportSection>(pipeline))
{ }

SubReport::SubReport(const SubReport &other)
    : m_name(other.m_name)
    , m_visible(other.m_visible)
    , m_section(std::make_unique<ReportSection>(*other.m_section))
{ }

SubReport &SubReport::operator=(const SubReport &other)
{
    if (this != &other) {
        m_name = other.m_name;
        m_visible = other.m_visible;
        m_section = std::make_unique<ReportSection>(*other.m_section);
    }
    return *this;
}

SubReport::SubReport(SubReport &&) noexcept = default;
SubReport &SubReport::operator=(SubReport &&) noexcept = default;
SubReport::~SubReport() = default;
