#include "platform/report/ReportLayout.h"

#include "platform/report/Paginator.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/SectionLayout.h"

namespace {

bool hasData(const Report &report)
{
    ReportPipeline *pipeline = report.section().pipeline();
    if (!pipeline)
        return false;
    pipeline->first();
    return !pipeline->eof();
}

} // namespace

PageModel ReportLayout::layout(const Report &report)
{
    PageModel model {report.title(), report.pageSetup().sizeMm(), {}};
    const bool blankReport
            = report.settings().noDataBehaviour == ReportSettings::NoDataBehaviour::BlankReport;
    if (!hasData(report) && !blankReport)
        return model;

    Paginator paginator(report.pageSetup());
    SectionLayout main(report.section(), report, paginator);
    const Band &footer = report.pageFooter();
    paginator.setPageBands([&] { return main.renderBandBlock(report.pageHeader()); },
                           [&] { return main.renderBandBlock(footer); },
                           footer.isVisible() ? footer.heightMm() : 0);
    main.run();
    model.pages = paginator.finish();
    return model;
}
