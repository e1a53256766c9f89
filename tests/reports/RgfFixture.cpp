/*
 * Builds the RGF fixture's databases and reads laid-out reports back as texts.
 */
#include "RgfFixture.h"

#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"

using namespace Qt::Literals::StringLiterals;

RgfFixture::RgfFixture(const QStringList &extraScripts)
    : databases(QStringList({u"basic.sql"_s, u"rgf.sql"_s}) + extraScripts,
                FiscalDatabases::PreviousYear::Absent)
{
    // dm is declared after databases, so it is already constructed when the body attaches it.
    databases.attach(dm);
}

PageModel RgfFixture::layout(Report &report)
{
    // The settings stay in the report, so exporters later given report.settings() use the same
    // ones.
    report.settings() = houseReportSettings();
    return ReportLayout::layout(report);
}

QStringList RgfFixture::texts(const PageModel &model)
{
    QStringList all;
    for (const Page &page : model.pages) {
        for (const PageText &text : page.texts)
            all << text.text;
    }
    return all;
}
