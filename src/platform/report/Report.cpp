#include "platform/report/Report.h"

Report::Report(ReportPipeline *pipeline)
    : m_section(pipeline)
{ }

void Report::addPipeline(const QString &name, ReportPipeline *pipeline)
{
    m_pipelines.insert(name, pipeline);
}

ReportPipeline *Report::pipeline(const QString &name) const
{
    return m_pipelines.value(name);
}
