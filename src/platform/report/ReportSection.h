#pragma once

#include "platform/report/Band.h"
#include "platform/report/Group.h"

class ReportPipeline;

// The data part of a report or a sub-report: a pipeline and the bands printed over it (title
// once, group headers and footers, one detail per record, summary once). Groups are listed
// from the outermost inwards. The pipeline is not owned.
class ReportSection
{
public:
    explicit ReportSection(ReportPipeline *pipeline = nullptr)
        : m_pipeline(pipeline)
    { }

    ReportPipeline *pipeline() const { return m_pipeline; }
    void setPipeline(ReportPipeline *pipeline) { m_pipeline = pipeline; }
    Band &title() { return m_title; }
    const Band &title() const { return m_title; }
    Band &detail() { return m_detail; }
    const Band &detail() const { return m_detail; }
    Band &summary() { return m_summary; }
    const Band &summary() const { return m_summary; }
    void addGroup(const Group &group) { m_groups.append(group); }
    QList<Group> &groups() { return m_groups; }
    const QList<Group> &groups() const { return m_groups; }

private:
    ReportPipeline *m_pipeline;
    Band m_title;
    Band m_detail;
    Band m_summary;
    QList<Group> m_groups;
};
