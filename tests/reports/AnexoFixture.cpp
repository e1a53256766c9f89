/*
 * Backs the annex tests. The constructor builds the fiscal databases from the given scripts and
 * attaches the fixture's Tdm to them. print lays a Report out with the house settings and keeps
 * the resulting pages, which texts and exportPages then read back. amountsStoredAsText reads the
 * spreadsheet path that the latest exportPages call recorded, so it only makes sense after an
 * export.
 */
#include "AnexoFixture.h"
#include "ToolOutput.h"

#include "TestEnvironment.h"
#include "googletest.h"

#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/PdfExporter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/XlsxExporter.h"

#include <QProcess>
#include <QRegularExpression>

AnexoFixture::AnexoFixture(FiscalDatabases::PreviousYear previous, const QStringList &scripts)
    : databases(scripts, previous, scripts)
{
    databases.attach(dm);
}

void AnexoFixture::print(Report &report)
{
    // The house settings are set before layout, and exportPages passes the same settings to both
    // exporters, so the kept pages and the written files share one set of settings.
    report.settings() = houseReportSettings();
    pages = ReportLayout::layout(report);
}

QString AnexoFixture::texts() const
{
    QStringList lines;
    for (const Page &page : pages.pages) {
        for (const PageText &text : page.texts)
            lines << text.text;
    }
    return lines.join(u'\n');
}

int AnexoFixture::exportPages(const QString &baseName)
{
    const QString folder = TestEnvironment::newFolder() + u'/';
    QString error;
    EXPECT_TRUE(
            PdfExporter::write(pages, houseReportSettings(), folder + baseName + ".pdf", &error))
            << error.toStdString();
    // The path is kept in the member so that amountsStoredAsText and lastSpreadsheet refer to the
    // file of this export.
    m_lastSpreadsheet = folder + baseName + ".xlsx";
    EXPECT_TRUE(XlsxExporter::write(pages, houseReportSettings(), m_lastSpreadsheet, &error))
            << error.toStdString();
    const QString info = runTool(QStringLiteral("pdfinfo"),
                                 {QStringLiteral("-meta"), folder + baseName + ".pdf"});
    // PDF/A-1 conformance is checked through the XMP metadata that pdfinfo -meta prints.
    EXPECT_TRUE(info.contains(QStringLiteral("pdfaid:part=\"1\""))) << info.toStdString();
    const QRegularExpressionMatch pagesLine
            = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                      .match(runTool(QStringLiteral("pdfinfo"), {folder + baseName + ".pdf"}));
    // If pdfinfo's output has no "Pages:" line, for example because the PDF was not written, the
    // count is 0.
    return pagesLine.hasMatch() ? pagesLine.captured(1).toInt() : 0;
}

QStringList AnexoFixture::amountsStoredAsText() const
{
    const QString strings
            = runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), m_lastSpreadsheet,
                                                QStringLiteral("xl/sharedStrings.xml")});
    // Matches shared strings in Brazilian number format: an optional minus, one to three digits,
    // dot-separated groups of three, then a decimal comma. "10.883.802,94" and "31,58" match,
    // while "2019" does not because it has no comma.
    static const QRegularExpression amountText(
            QStringLiteral("<t[^>]*>(-?[0-9]{1,3}(\\.[0-9]{3})*,[0-9]+)</t>"));
    QStringList found;
    for (const QRegularExpressionMatch &match : amountText.globalMatch(strings))
        found << match.captured(1);
    return found;
}

Decimal amount(const char *text)
{
    // Rescaling to four places lets amounts written with any number of places compare by value and
    // scale under EXPECT_EQ. For example, "1.5" becomes 1.5000.
    return Decimal::fromString(QString::fromLatin1(text))->rescaled(4);
}
