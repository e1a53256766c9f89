#pragma once

#include <QString>

#include <memory>

class ReportSection;
class ReportPipeline;

// A report inside a band: its own pipeline with its own title, detail, groups and summary,
// printed below what comes before it in the band. Copies are deep.
class SubReport
{
public:
    SubReport(const QString &name, ReportPipeline *pipeline);
    SubReport(const SubReport &other);
    SubReport &operator=(const SubReport &other);
    SubReport(SubReport &&) noexcept;
    SubReport &operator=(SubReport &&) noexcept;
    ~SubReport();

    QString name() const { return m_name; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    ReportSection &section() { return *m_section; }
    const ReportSection &section() const { return *m_section; }

private:
    QString m_name;
    bool m_visible = true;
    std::unique_ptr<ReportSection> m_section;
};
