#pragma once

#include "platform/report/PageSetup.h"
#include "platform/report/ReportSection.h"
#include "platform/report/ReportSettings.h"

#include <QDate>
#include <QHash>

// A banded report: page set-up, the page header and footer printed on every page, the main
// section over the main pipeline, and further named pipelines (one-record data such as the
// client record or the logo) that elements read by name. Pipelines are not owned.
class Report
{
public:
    explicit Report(ReportPipeline *pipeline = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    PageSetup &pageSetup() { return m_pageSetup; }
    const PageSetup &pageSetup() const { return m_pageSetup; }
    ReportSettings &settings() { return m_settings; }
    const ReportSettings &settings() const { return m_settings; }

    Band &pageHeader() { return m_pageHeader; }
    const Band &pageHeader() const { return m_pageHeader; }
    Band &pageFooter() { return m_pageFooter; }
    const Band &pageFooter() const { return m_pageFooter; }
    ReportSection &section() { return m_section; }
    const ReportSection &section() const { return m_section; }

    void addPipeline(const QString &name, ReportPipeline *pipeline);
    ReportPipeline *pipeline(const QString &name) const;

    QDate printDate() const { return m_printDate; }
    void setPrintDate(const QDate &date) { m_printDate = date; }

private:
    QString m_title;
    PageSetup m_pageSetup;
    ReportSettings m_settings;
    Band m_pageHeader;
    Band m_pageFooter;
    ReportSection m_section;
    QHash<QString, ReportPipeline *> m_pipelines;
    QDate m_printDate = QDate::currentDate();
};
