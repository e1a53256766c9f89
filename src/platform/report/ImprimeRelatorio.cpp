#include "platform/report/ImprimeRelatorio.h"

#include "platform/report/Report.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportPreview.h"

namespace {

const QString houseAuthor = QStringLiteral("Meridia Sociedade Civil Ltda. - Software");

// Stops the data controls of a pipeline with records for the scope and resumes them after.
class ControlsPause
{
public:
    explicit ControlsPause(ReportPipeline *pipeline)
        : m_pipeline(pipeline && pipeline->recordCount() > 0 ? pipeline : nullptr)
    {
        if (m_pipeline)
            m_pipeline->setControlsEnabled(false);
    }
    ~ControlsPause()
    {
        if (m_pipeline)
            m_pipeline->setControlsEnabled(true);
    }
    ControlsPause(const ControlsPause &) = delete;
    ControlsPause &operator=(const ControlsPause &) = delete;

private:
    ReportPipeline *m_pipeline;
};

} // namespace

ReportSettings houseReportSettings()
{
    ReportSettings settings;
    settings.zoomPercent = 100;
    settings.textSearchEnabled = true;
    settings.defaultFileDevice = QStringLiteral("PDF");
    settings.pdfAuthor = houseAuthor;
    settings.pdfA = true;
    settings.spreadsheetAuthor = houseAuthor;
    settings.openSpreadsheetAfterExport = true;
    settings.noDataBehaviour = ReportSettings::NoDataBehaviour::BlankReport;
    settings.emailEnabled = true;
    return settings;
}

void ImprimeRelatorio(Report &Relatorio)
{
    const ControlsPause pause(Relatorio.section().pipeline());
    Relatorio.settings() = houseReportSettings();
    ReportPreview preview(Relatorio);
    preview.exec();
}
