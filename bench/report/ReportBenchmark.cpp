// Lays out and writes to PDF/A a report of 2,000 pages: a detail band over 100,000 rows, a group
// of 50 rows per page with its sum, the page header with "page N of M" and a report total.
// Prints the time of each step and, last, the pages per second of the whole run.

#include "OffscreenPlatform.h"

#include "platform/report/PdfExporter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/TablePipeline.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// 100,000 rows at 50 per group make 2,000 groups. Each group starts a new page, so there are at
// least 2,000 pages.
constexpr int rowCount = 100000;
constexpr int rowsPerGroup = 50;
const QString money = QStringLiteral("#,0.00;-#,0.00");

void fillRows(TablePipeline &rows)
{
    for (int n = 0; n < rowCount; ++n) {
        // Values must follow the column order given at construction: GRUPO, CODIGO, DESCRICAO,
        // VALOR. n/50 rises steadily, so each group's rows are contiguous. Row 123, for example,
        // is group 2 with value 123*12.34-3000 = -1482.18. Values repeat every 1,000 rows and
        // range from -3000 to 9327.66.
        rows.addRow({n / rowsPerGroup, n, QStringLiteral("Lançamento número %1").arg(n),
                     (n % 1000) * 12.34 - 3000});
    }
}

// The display format is set even when it is the default empty one.
DataField field(const QString &name, const QRectF &rect, const QString &format = {})
{
    DataField element(name, rect);
    element.setDisplayFormat(format);
    return element;
}

// A sum over VALOR. The group footer passes "GRUPO" and the report summary passes an empty name.
DatabaseSum sum(const QRectF &rect, const QString &resetGroup)
{
    DatabaseSum element(QStringLiteral("VALOR"), rect);
    element.setDisplayFormat(money);
    element.setResetGroupField(resetGroup);
    return element;
}

// Positions and heights are in the same units as the 197-wide rules. The header's rule at 13 sits
// inside its height of 14.
void buildPageBands(Report &report)
{
    Band &header = report.pageHeader();
    header.setHeightMm(14);
    header.add(Label(QStringLiteral("DEMONSTRATIVO DE LANÇAMENTOS"), QRectF(0, 0, 120, 6)));
    SystemVariable pageOf(SystemVariable::PageNumberOfCount, QRectF(150, 0, 47, 6));
    pageOf.setPattern(QStringLiteral("Página %1 de %2"));
    header.add(pageOf);
    header.add(SystemVariable(SystemVariable::PrintDate, QRectF(150, 6, 47, 6)));
    header.add(Line(QRectF(0, 13, 197, 0)));
    report.pageFooter().setHeightMm(5);
    report.pageFooter().add(Line(QRectF(0, 1, 197, 0)));
}

// The group is keyed on GRUPO. Since the rows arrive already ordered by it, each change of value
// closes one group of 50.
void buildSection(Report &report)
{
    Group group(QStringLiteral("GRUPO"));
    group.setStartsNewPage(true);
    group.header().setHeightMm(5);
    group.header().add(ShadedStrip(QRectF(0, 0, 197, 5), QColor(220, 220, 220)));
    group.header().add(field(QStringLiteral("GRUPO"), QRectF(0, 0, 40, 5)));
    group.footer().setHeightMm(5);
    group.footer().add(Label(QStringLiteral("SUBTOTAL"), QRectF(0, 0, 40, 5)));
    group.footer().add(sum(QRectF(150, 0, 47, 5), QStringLiteral("GRUPO")));
    report.section().addGroup(group);

    Band &detail = report.section().detail();
    detail.setHeightMm(5);
    detail.add(field(QStringLiteral("CODIGO"), QRectF(0, 0, 20, 5)));
    detail.add(field(QStringLiteral("DESCRICAO"), QRectF(22, 0, 120, 5)));
    DataField value = field(QStringLiteral("VALOR"), QRectF(150, 0, 47, 5), money);
    value.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    detail.add(value);

    report.section().summary().setHeightMm(5);
    report.section().summary().add(Label(QStringLiteral("TOTAL"), QRectF(0, 0, 40, 5)));
    report.section().summary().add(sum(QRectF(150, 0, 47, 5), QString()));
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatformUnlessChosen();
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
            QStringLiteral("Lays out a report of 100,000 rows (2,000 pages) and writes it as "
                           "PDF/A, printing the time of each step."));
    parser.addHelpOption();
    const QCommandLineOption outputOption(
            QStringLiteral("output"),
            QStringLiteral("Keeps the PDF in this file (by default it is written to a temporary "
                           "folder and removed)."),
            QStringLiteral("file"));
    parser.addOption(outputOption);
    parser.process(app);
    TablePipeline rows({QStringLiteral("GRUPO"), QStringLiteral("CODIGO"),
                        QStringLiteral("DESCRICAO"), QStringLiteral("VALOR")});
    fillRows(rows);
    Report report(&rows);
    report.setTitle(QStringLiteral("bench"));
    report.settings().pdfA = true;
    report.settings().pdfAuthor = QStringLiteral("bench");
    buildPageBands(report);
    buildSection(report);

    // The clock starts after the rows are filled and the report is built, so only layout and PDF
    // writing are timed.
    QElapsedTimer timer;
    timer.start();
    const PageModel model = ReportLayout::layout(report);
    const qint64 layoutMs = timer.elapsed();
    // QTemporaryDir removes its folder and the PDF when it is destroyed at the end of main. A kept
    // file is wanted only when --output names one.
    QTemporaryDir folder;
    const QString output = parser.isSet(outputOption)
                                   ? parser.value(outputOption)
                                   : folder.filePath(QStringLiteral("bench.pdf"));
    QString errorMessage;
    // On failure the exporter's message goes to the error output and the status is 1, with no
    // timings printed.
    if (!PdfExporter::write(model, report.settings(), output, &errorMessage)) {
        std::fprintf(stderr, "%s\n", qPrintable(errorMessage));
        return 1;
    }
    // totalMs covers both layout and writing, so the PDF's own time is totalMs minus layoutMs.
    const qint64 totalMs = timer.elapsed();
    std::printf("rows: %d\npages: %lld\nlayout: %lld ms\npdf: %lld ms\n", rowCount,
                qlonglong(model.pages.size()), layoutMs, totalMs - layoutMs);
    // qMax keeps the divisor at least 1 ms. For example, 2,000 pages in 4,000 ms gives 500.0.
    std::printf("pages per second: %.1f\n", model.pages.size() * 1000.0 / qMax<qint64>(totalMs, 1));
    return 0;
}
