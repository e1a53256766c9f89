/*
 * Tests that ReportLayout::layout turns a Report into a PageModel of pages with placed texts and
 * images, checking the order of texts and their millimetre positions. A Report is built from
 * bands, groups, regions and sub-reports, each fed by TablePipeline rows. The helpers build
 * money-formatted fields and sums and flatten every page's texts into one list. A fixture provides
 * three rows in two groups under a detail band. The tests cover group and summary totals,
 * before-print hooks, keep-together and new-page rules, headings held with their rows, page
 * headers and footers with page counts, empty data and logos. Memo wrapping is measured with
 * TextWrapper and painted with PagePainter.
 */
#include "googletest.h"

#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/TablePipeline.h"
#include "platform/report/TextWrapper.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

// Positive and negative sections of a display format; the tests expect 1000.0 printed as
// "1.000,00" and -3.25 as "-3,25".
const QString money = QStringLiteral("#,0.00;-#,0.00");

// Box in band millimetres: by default 40 mm wide and 5 mm high at the top of the band.
QRectF at(double x, double y = 0, double width = 40, double height = 5)
{
    return QRectF(x, y, width, height);
}

DataField moneyField(const QString &field, double x)
{
    DataField value(field, at(x));
    value.setDisplayFormat(money);
    return value;
}

// An empty resetGroup leaves the sum running over the whole report, as the summary total in the
// first test shows.
DatabaseSum moneySum(const QString &field, double x, const QString &resetGroup = {})
{
    DatabaseSum sum(field, at(x));
    sum.setDisplayFormat(money);
    sum.setResetGroupField(resetGroup);
    return sum;
}

// Texts of every page in page order, so a test can compare a whole report in one list.
QStringList allTexts(const PageModel &model)
{
    QStringList texts;
    for (const Page &page : model.pages)
        texts += page.textList();
    return texts;
}

// Three revenue rows in two groups.
class RevenueReportTest : public testing::Test
{
protected:
    // Each row is (group, code, value); the detail band prints the code at x 0 and the value at x
    // 50 in one 5 mm row.
    RevenueReportTest()
    {
        // Only the first element is spelled std::tuple; the other braced lists take its type from
        // the initializer list.
        for (const auto &[group, code, value] :
             {std::tuple("1", "1112", 10.5), {"1", "1113", 1000.0}, {"2", "1721", -3.25}})
            m_rows.addRow({QString::fromUtf8(group), QString::fromUtf8(code), value});
        m_report.setPrintDate(QDate(2020, 6, 30));
        m_report.section().detail().setHeightMm(5);
        DataField code(QStringLiteral("CODRE"), at(0));
        // Named so that before-print hooks can find this element with Band::element.
        code.setName(QStringLiteral("CODRE"));
        m_report.section().detail().add(code);
        m_report.section().detail().add(moneyField(QStringLiteral("TOTALREC"), 50));
    }

    // Each call returns a new group band set: a 5 mm header with the group value, and a 5 mm
    // footer with a label, the group value and a sum that restarts at each change of GRUPO.
    Group revenueGroup() const
    {
        Group group(QStringLiteral("GRUPO"));
        group.header().setHeightMm(5);
        group.header().add(DataField(QStringLiteral("GRUPO"), at(0)));
        group.footer().setHeightMm(5);
        group.footer().add(Label(QStringLiteral("SUBTOTAL"), at(0)));
        group.footer().add(DataField(QStringLiteral("GRUPO"), at(30, 0, 10)));
        group.footer().add(moneySum(QStringLiteral("TOTALREC"), 50, QStringLiteral("GRUPO")));
        return group;
    }

    // Declared before m_report, so it is constructed first and the pointer m_report keeps is
    // valid.
    TablePipeline m_rows {
            {QStringLiteral("GRUPO"), QStringLiteral("CODRE"), QStringLiteral("TOTALREC")}};
    Report m_report {&m_rows};
};

TEST_F(RevenueReportTest, groupFootersSumTheirGroupAndTheSummaryTheWholeReport)
{
    m_report.section().addGroup(revenueGroup());
    m_report.section().summary().setHeightMm(5);
    m_report.section().summary().add(Label(QStringLiteral("TOTAL"), at(0)));
    m_report.section().summary().add(moneySum(QStringLiteral("TOTALREC"), 50));

    const PageModel model = ReportLayout::layout(m_report);

    // Group sums: 10.5 + 1000 = 1010.5 for group 1 and -3.25 for group 2; the summary adds all
    // three rows, 1007.25.
    ASSERT_EQ(model.pages.size(), 1);
    // The footer shows the group's own last record ("1"), not the next group's.
    EXPECT_EQ(allTexts(model),
              QStringList({"1", "1112", "10,50", "1113", "1.000,00", "SUBTOTAL", "1", "1.010,50",
                           "2", "1721", "-3,25", "SUBTOTAL", "2", "-3,25", "TOTAL", "1.007,25"}));
    const QList<PageText> &texts = model.pages.first().texts;
    // Index 7 is "1.010,50": the text also carries the unformatted number.
    EXPECT_DOUBLE_EQ(texts.at(7).number.value(), 1010.5);
    // The first band starts 6.35 mm down the page, and the first detail row sits one 5 mm group
    // header lower.
    EXPECT_DOUBLE_EQ(texts.at(0).rectMm.top(), 6.35);
    EXPECT_DOUBLE_EQ(texts.at(1).rectMm.top(), 6.35 + 5);
}

TEST_F(RevenueReportTest, detailHookMakesChosenRowsBold)
{
    // The hook reads the pipeline's current row, so it relies on the pipeline standing on the row
    // being printed when the hook runs.
    m_report.section().detail().setBeforePrint([this](Band &band) {
        band.element(QStringLiteral("CODRE"))
                ->setBold(m_rows.value(QStringLiteral("CODRE")).toString() == u"1113");
    });

    const PageModel model = ReportLayout::layout(m_report);

    const QList<PageText> &texts = model.pages.first().texts;
    // Three rows of two fields each; indices 0, 2 and 4 are the codes, and only "1113" is bold.
    ASSERT_EQ(texts.size(), 6);
    EXPECT_FALSE(texts.at(0).font.bold);
    EXPECT_TRUE(texts.at(2).font.bold);
    EXPECT_FALSE(texts.at(4).font.bold);
    // The band itself is untouched: the hook works on the printed copy.
    EXPECT_FALSE(m_report.section().detail().element(QStringLiteral("CODRE"))->font().bold);
}

TEST_F(RevenueReportTest, groupKeptTogetherMovesToTheNextPage)
{
    Group group = revenueGroup();
    group.setKeepTogether(true);
    m_report.section().addGroup(group);
    // The title leaves room for the first group (4 bands) but not for both (7 bands).
    const double titleMm = m_report.pageSetup().printableHeightMm() - 6 * 5;
    // Thirty millimetres fit group 1 (20 mm) plus the header and first row of group 2, but not its
    // footer. Kept together, group 2 moves whole to page 2.
    m_report.section().title().setHeightMm(titleMm);

    const PageModel model = ReportLayout::layout(m_report);

    ASSERT_EQ(model.pages.size(), 2);
    EXPECT_EQ(model.pages.at(1).textList(),
              QStringList({"2", "1721", "-3,25", "SUBTOTAL", "2", "-3,25"}));
}

// A summary of a total and two stacked lines where only the total and one line fit: kept
// together, the whole summary moves on; otherwise its last line is left alone on the next page.
TEST_F(RevenueReportTest, summaryKeptTogetherMovesToTheNextPageWhole)
{
    // Twenty-five millimetres remain: the three 5 mm rows, the total and "Limite" fit,
    // "Percentual" does not.
    m_report.section().title().setHeightMm(m_report.pageSetup().printableHeightMm() - 5 * 5);
    Band &summary = m_report.section().summary();
    summary.setHeightMm(5);
    summary.add(Label(QStringLiteral("TOTAL"), at(0)));
    for (const char *line : {"Limite", "Percentual"}) {
        // An unnamed 5 mm region stacked under the summary band, in the order added.
        Region region(QString(), 5);
        region.add(Label(QString::fromUtf8(line), at(0)));
        summary.addRegion(region);
    }

    // The same report is laid out twice, first split and then kept together, to compare what
    // reaches page 2.
    for (const bool kept : {false, true}) {
        summary.setKeepTogether(kept);
        const PageModel model = ReportLayout::layout(m_report);
        ASSERT_EQ(model.pages.size(), 2);
        EXPECT_EQ(model.pages.at(1).textList(),
                  kept ? QStringList({"TOTAL", "Limite", "Percentual"})
                       : QStringList({"Percentual"}));
    }
}

TEST_F(RevenueReportTest, groupWithNewPageOptionStartsEachGroupOnAPage)
{
    Group group = revenueGroup();
    group.setStartsNewPage(true);
    m_report.section().addGroup(group);

    const PageModel model = ReportLayout::layout(m_report);

    ASSERT_EQ(model.pages.size(), 2);
    // The first text of each page is its group header, so each group starts a page.
    EXPECT_EQ(model.pages.at(0).textList().first(), "1");
    EXPECT_EQ(model.pages.at(1).textList().first(), "2");
}

// Room at the bottom of page 1 for a heading but not for the row under it: a group's header,
// and a sub-report's caption over its rows, go to page 2 with that row.
TEST_F(RevenueReportTest, aHeadingNeverEndsAPageWithoutARowUnderIt)
{
    const double printableMm = m_report.pageSetup().printableHeightMm();
    m_report.section().addGroup(revenueGroup());
    TablePipeline restos({QStringLiteral("NOME")});
    restos.addRow({QStringLiteral("Vereador A")});
    SubReport captioned(QStringLiteral("restos"), &restos);
    captioned.section().title().setHeightMm(8);
    captioned.section().title().add(Label(QStringLiteral("RESTOS A PAGAR"), at(0)));
    captioned.section().title().add(Label(QStringLiteral("Especificação"), at(0, 4)));
    captioned.section().detail().setHeightMm(5);
    captioned.section().detail().add(DataField(QStringLiteral("NOME"), at(0)));
    m_report.section().summary().addSubReport(captioned);
    struct Case
    {
        const char *heading;
        // Left free on page 1 by the title: the heading fits, the row under it does not.
        double freeMm;
        QStringList secondPage;
    };
    // Group header case: group 1 uses 20 mm of the 26 left, so group 2's 5 mm header fits but not
    // its row. Caption case: the two groups use 35 mm of 44, so the 8 mm caption fits but not the
    // 5 mm row under it.
    for (const Case &testCase :
         {Case {"group header",
                4 * 5 + 6,
                {"2", "1721", "-3,25", "SUBTOTAL", "2", "-3,25", "RESTOS A PAGAR", "Especificação",
                 "Vereador A"}},
          Case {"caption", 7 * 5 + 9, {"RESTOS A PAGAR", "Especificação", "Vereador A"}}}) {
        m_report.section().title().setHeightMm(printableMm - testCase.freeMm);
        const PageModel model = ReportLayout::layout(m_report);
        ASSERT_EQ(model.pages.size(), 2) << testCase.heading;
        EXPECT_EQ(model.pages.at(1).textList(), testCase.secondPage) << testCase.heading;
    }
}

// A caption over no rows, with room under it at the foot of page 1 but not for the total and the
// lines kept together with it: the caption goes to page 2 with them.
TEST_F(RevenueReportTest, aCaptionOverNoRowsGoesWithTheSummaryUnderIt)
{
    // The sub-report's pipeline has no rows, so only its caption and summary print.
    TablePipeline none({QStringLiteral("NOME")});
    SubReport captioned(QStringLiteral("restos"), &none);
    captioned.section().title().setHeightMm(8);
    captioned.section().title().add(Label(QStringLiteral("RESTOS A PAGAR"), at(0)));
    captioned.section().title().add(Label(QStringLiteral("Especificação"), at(0, 4)));
    captioned.section().detail().setHeightMm(5);
    captioned.section().detail().add(DataField(QStringLiteral("NOME"), at(0)));
    Band &total = captioned.section().summary();
    total.setHeightMm(5);
    total.add(Label(QStringLiteral("TOTAL III"), at(0)));
    for (const char *line : {"Limite", "Percentual"}) {
        Region region(QString(), 5);
        region.add(Label(QString::fromUtf8(line), at(0)));
        total.addRegion(region);
    }
    // The total band and its two regions, 15 mm in all, must stay on one page.
    total.setKeepTogether(true);
    m_report.section().summary().addSubReport(captioned);
    // 10 mm are left under the three rows: the caption fits, the total and its lines do not.
    m_report.section().title().setHeightMm(m_report.pageSetup().printableHeightMm() - 3 * 5 - 10);

    const PageModel model = ReportLayout::layout(m_report);

    ASSERT_EQ(model.pages.size(), 2);
    EXPECT_EQ(model.pages.at(1).textList(), QStringList({"RESTOS A PAGAR", "Especificação",
                                                         "TOTAL III", "Limite", "Percentual"}));
}

// Row values 1 to 100 in 10 mm detail rows.
TEST(ReportLayoutTest, pageHeaderRepeatsWithPageNumberOfCount)
{
    TablePipeline rows({QStringLiteral("N")});
    for (int n = 1; n <= 100; ++n)
        rows.addRow({n});
    Report report(&rows);
    report.pageSetup().marginsMm = QMarginsF(10, 10, 10, 10);
    report.pageHeader().setHeightMm(20);
    report.pageHeader().add(Label(QStringLiteral("CABEÇALHO"), at(0)));
    SystemVariable pageOf(SystemVariable::PageNumberOfCount, at(100));
    // %1 is the page number and %2 the page count. Page 1 already shows a count of 5, so the count
    // is known for every page.
    pageOf.setPattern(QStringLiteral("Página %1 de %2"));
    report.pageHeader().add(pageOf);
    report.pageFooter().setHeightMm(10);
    report.pageFooter().add(Label(QStringLiteral("RODAPÉ"), at(0)));
    report.section().detail().setHeightMm(10);
    report.section().detail().add(DataField(QStringLiteral("N"), at(0)));

    const PageModel model = ReportLayout::layout(report);

    // 297 - 20 margins - 20 header - 10 footer = 247 mm: 24 rows a page, 100 rows on 5 pages.
    ASSERT_EQ(model.pages.size(), 5);
    for (qsizetype page = 0; page < 5; ++page) {
        const QStringList texts = model.pages.at(page).textList();
        EXPECT_EQ(texts.mid(0, 2),
                  QStringList({"CABEÇALHO", QStringLiteral("Página %1 de 5").arg(page + 1)}));
        // The first row on page p is p × 24 + 1, for example 49 on the third page.
        EXPECT_EQ(texts.at(2), QString::number(page * 24 + 1));
        EXPECT_EQ(texts.last(), "RODAPÉ");
        // The footer's text sits at the top of the footer band: page height minus bottom margin
        // minus footer height, 297 − 10 − 10 = 277 mm.
        EXPECT_DOUBLE_EQ(model.pages.at(page).texts.last().rectMm.top(), 297 - 10 - 10);
    }
    // The last page holds 100 − 4 × 24 = 4 rows, plus two header texts and the footer.
    EXPECT_EQ(model.pages.at(4).texts.size(), 2 + 4 + 1);
}

TEST(ReportLayoutTest, subReportsStackInTheSummaryInTheirPlacedOrder)
{
    TablePipeline main({QStringLiteral("X")});
    main.addRow({1});
    TablePipeline sources({QStringLiteral("FONCODIGO"), QStringLiteral("TOTALREC")});
    sources.addRow({QStringLiteral("0020"), 100.0});
    sources.addRow({QStringLiteral("0031"), 50.25});
    TablePipeline expenses({QStringLiteral("VALORLIQ")});
    expenses.addRow({7.5});
    Report report(&main);

    SubReport first(QStringLiteral("recursos"), &sources);
    first.section().title().setHeightMm(5);
    first.section().title().add(Label(QStringLiteral("RECURSOS"), at(0)));
    first.section().detail().setHeightMm(5);
    first.section().detail().add(DataField(QStringLiteral("FONCODIGO"), at(0)));
    first.section().summary().setHeightMm(5);
    first.section().summary().add(Label(QStringLiteral("TOTAL II"), at(0)));
    first.section().summary().add(moneySum(QStringLiteral("TOTALREC"), 50));
    SubReport second(QStringLiteral("despesa"), &expenses);
    second.section().detail().setHeightMm(5);
    second.section().detail().add(moneyField(QStringLiteral("VALORLIQ"), 50));
    // It shares the expenses pipeline but is not visible, so neither its title nor any row
    // appears.
    SubReport hidden(QStringLiteral("oculto"), &expenses);
    hidden.setVisible(false);
    hidden.section().title().setHeightMm(5);
    hidden.section().title().add(Label(QStringLiteral("OCULTO"), at(0)));
    Region notes(QStringLiteral("notas"), 5);
    notes.add(Label(QStringLiteral("NOTA"), at(0)));

    Band &summary = report.section().summary();
    summary.setHeightMm(5);
    summary.add(Label(QStringLiteral("RESUMO"), at(0)));
    summary.addSubReport(first);
    summary.addSubReport(hidden);
    summary.addRegion(notes);
    summary.addSubReport(second);
    // Moves the "notas" region after the "despesa" sub-report, so NOTA prints last although it was
    // added before.
    summary.placeAfter(QStringLiteral("notas"), QStringLiteral("despesa"));

    const PageModel model = ReportLayout::layout(report);

    ASSERT_EQ(model.pages.size(), 1);
    // TOTAL II sums the sub-report's own rows: 100 + 50.25 = 150.25.
    EXPECT_EQ(model.pages.first().textList(), QStringList({"RESUMO", "RECURSOS", "0020", "0031",
                                                           "TOTAL II", "150,25", "7,50", "NOTA"}));
    const QList<PageText> &texts = model.pages.first().texts;
    // Between RESUMO and "7,50" lie five 5 mm bands: RESUMO, RECURSOS, two rows and TOTAL II.
    EXPECT_DOUBLE_EQ(texts.at(6).rectMm.top() - texts.at(0).rectMm.top(), 5 * 5);
    EXPECT_DOUBLE_EQ(texts.at(7).rectMm.top() - texts.at(6).rectMm.top(), 5);
}

TEST(ReportLayoutTest, emptyPipelinePrintsOneBlankReportOrNothing)
{
    TablePipeline empty({QStringLiteral("VALOR")});
    Report report(&empty);
    report.pageHeader().setHeightMm(10);
    report.pageHeader().add(Label(QStringLiteral("ANEXO I"), at(0)));
    report.section().detail().setHeightMm(5);
    report.section().detail().add(moneyField(QStringLiteral("VALOR"), 0));
    report.section().summary().setHeightMm(5);
    report.section().summary().add(moneySum(QStringLiteral("VALOR"), 0));

    // With no rows, a blank report still prints the page header and a summary whose sum over
    // nothing is 0,00, but no detail.
    report.settings().noDataBehaviour = ReportSettings::NoDataBehaviour::BlankReport;
    const PageModel blank = ReportLayout::layout(report);
    ASSERT_EQ(blank.pages.size(), 1);
    EXPECT_EQ(blank.pages.first().textList(), QStringList({"ANEXO I", "0,00"}));

    report.settings().noDataBehaviour = ReportSettings::NoDataBehaviour::NoPages;
    EXPECT_TRUE(ReportLayout::layout(report).pages.isEmpty());
}

// A 40 × 20 pixel solid picture encoded in the given image format into memory, as a logo record
// would hold it.
QByteArray encodedPicture(const char *format)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// One logo record: its image format, its MOSTRA value and how many images the page header must
// show.
struct LogoCase
{
    const char *format;
    const char *mostra;
    qsizetype expectedImages;
};

class LogoTest : public testing::TestWithParam<LogoCase>
{ };

TEST_P(LogoTest, logoIsPrintedOnlyWhenTheLogoRecordSaysSo)
{
    TablePipeline logo({QStringLiteral("LOGO"), QStringLiteral("MOSTRA")});
    logo.addRow({encodedPicture(GetParam().format), QString::fromUtf8(GetParam().mostra)});
    // Puts the logo pipeline on its only row so the hook's value call has a current record.
    logo.first();
    TablePipeline rows({QStringLiteral("X")});
    rows.addRow({1});
    Report report(&rows);
    report.addPipeline(QStringLiteral("Logotipo"), &logo);
    ImageElement picture(QRectF(0, 0, 20, 20));
    picture.setName(QStringLiteral("logo"));
    picture.setField(QStringLiteral("Logotipo"), QStringLiteral("LOGO"));
    report.pageHeader().setHeightMm(20);
    report.pageHeader().add(picture);
    // Hides the logo unless the current logo record's MOSTRA is "S".
    report.pageHeader().setBeforePrint([&logo](Band &band) {
        band.element(QStringLiteral("logo"))
                ->setVisible(logo.value(QStringLiteral("MOSTRA")).toString() == u"S");
    });

    const PageModel model = ReportLayout::layout(report);

    const QList<PageImage> &images = model.pages.first().images;
    ASSERT_EQ(images.size(), GetParam().expectedImages);
    if (!images.isEmpty()) {
        EXPECT_EQ(images.first().image.size(), QSize(40, 20));
        // Scaled into 20 x 20 mm keeping its proportions, centred.
        EXPECT_EQ(images.first().rectMm, QRectF(6.35, 6.35 + 5, 20, 10));
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, LogoTest,
                         testing::Values(LogoCase {"JPEG", "S", 1}, LogoCase {"BMP", "S", 1},
                                         LogoCase {"PNG", "S", 1}, LogoCase {"PNG", "N", 0}));

TEST(ReportLayoutTest, stretchingMemoPushesTheNextBandDown)
{
    TablePipeline rows({QStringLiteral("DESCRICAO")});
    rows.addRow({QStringLiteral("uma descrição longa o bastante para ocupar mais de uma linha "
                                "numa coluna estreita de trinta milímetros")});
    rows.addRow({QStringLiteral("curta")});
    Report report(&rows);
    // A 30 mm wide, 4 mm high memo: the long text wraps into several lines, one PageText each.
    Memo memo(QRectF(0, 0, 30, 4));
    memo.setField(QString(), QStringLiteral("DESCRICAO"));
    report.section().detail().setHeightMm(5);
    report.section().detail().add(memo);

    const PageModel model = ReportLayout::layout(report);

    const QList<PageText> &texts = model.pages.first().texts;
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts.last().text, "curta");
    const double firstRowMm = texts.last().rectMm.top() - texts.first().rectMm.top();
    // Every text before "curta" is a line of the first row, so the gap to "curta" equals the line
    // height times texts.size() − 1. It exceeds the 5 mm band, so the band grew.
    EXPECT_NEAR(firstRowMm, texts.first().rectMm.height() * (texts.size() - 1), 0.01);
    EXPECT_GT(firstRowMm, 5);
}

// The lines of one text printed in a memo of the width, on the first page.
QList<PageText> memoLines(const QString &text, double widthMm)
{
    // The detail band gets no height here; the memo's own lines decide it.
    TablePipeline rows({QStringLiteral("TEXTO")});
    rows.addRow({text});
    Report report(&rows);
    Memo memo(QRectF(0, 0, widthMm, 4));
    memo.setField(QString(), QStringLiteral("TEXTO"));
    report.section().detail().add(memo);
    return ReportLayout::layout(report).pages.first().texts;
}

// An identifier without blanks wider than its column is broken between characters: every line
// stays within the column and together they hold the whole identifier.
TEST(ReportLayoutTest, wordWiderThanTheMemoIsBrokenWithinItsWidth)
{
    const QString id = QStringLiteral("NOMESIGLADAUNIDADEORCAMENTARIASEMESPACOS") + u' '
                       + QStringLiteral("fim");
    const QList<PageText> texts = memoLines(id, 20);
    ASSERT_GE(texts.size(), 3);
    QString joined;
    for (const PageText &text : texts) {
        EXPECT_LE(TextWrapper::widthMm(text.text, text.font), 20.0) << text.text.toStdString();
        joined += text.text;
    }
    EXPECT_EQ(texts.last().text, QStringLiteral("fim"));
    // The blank between the two words is dropped at the break, so the lines joined without
    // separators equal the text without it.
    EXPECT_EQ(joined, QString(id).remove(u' '));
}

// A file's path wider than its column breaks after one of its folders, never inside a name;
// shorter words break at the blanks between them.
TEST(ReportLayoutTest, pathWiderThanTheMemoBreaksAfterAFolder)
{
    const QString error = QStringLiteral("Arquivo /home/contador/saida pad/exercicio2019/"
                                         "marco/EMPENHO.TXT gerado com erro");
    const QList<PageText> texts = memoLines(error, 25);
    ASSERT_GE(texts.size(), 4);
    // Walks the original text line by line: each line must be the next slice of it.
    qsizetype position = 0;
    for (const PageText &text : texts) {
        const std::string line = text.text.toStdString();
        EXPECT_LE(TextWrapper::widthMm(text.text, text.font), 25.0) << line;
        ASSERT_EQ(error.mid(position, text.text.size()), text.text) << line;
        position += text.text.size();
        if (&text == &texts.last())
            break;
        // A break is allowed right after a folder's slash (a line of a lone "/" does not count) or
        // at a blank, which the break consumes.
        const bool afterFolder = text.text.endsWith(u'/') && text.text.size() > 1;
        const bool atBlank = error.at(position) == u' ';
        EXPECT_TRUE(afterFolder || atBlank) << line;
        if (atBlank)
            ++position;
    }
    EXPECT_EQ(position, error.size());
}

// One text painted on a white strip the width of an A4 page at a screen resolution; widerMm
// widens its box to the right.
QImage painted(const PageText &text, double dpi, double zoom, double widerMm)
{
    // At 96 dpi and zoom 1: 96 / 25.4 ≈ 3.78 pixels a millimetre, so the 210 mm strip is
    // qCeil(793.7) = 794 pixels wide.
    const double pixelsPerMm = dpi / 25.4 * zoom;
    QImage image(qCeil(210 * pixelsPerMm), qCeil(text.rectMm.bottom() * pixelsPerMm) + 1,
                 QImage::Format_RGB32);
    // 96 dpi is 96 / 0.0254 ≈ 3780 dots a metre, so painting sees the resolution of a screen.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    Page page;
    page.texts.append(text);
    // Only the painted copy of the box is widened; the text and its left edge stay as laid out.
    page.texts.last().rectMm.setWidth(text.rectMm.width() + widerMm);
    QPainter painter(&image);
    PagePainter::paint(painter, page, pixelsPerMm);
    return image;
}

// A long bold caption in a box of two lines wraps between words and keeps every word, and on
// screen each line is painted whole: as in a box wide enough for anything.
TEST(ReportLayoutTest, longCaptionKeepsEveryWordWhenWrappedAndPainted)
{
    const QString caption
            = QStringLiteral("III - TOTAL DAS OPERAÇÕES DE CRÉDITO, PARA FINS DA APURAÇÃO DO "
                             "CUMPRIMENTO DO LIMITE (I + II)");
    TablePipeline once({QStringLiteral("UM")});
    once.addRow({1});
    Report report(&once);
    Memo memo(QRectF(0, 1, 120, 9));
    memo.setText(caption);
    memo.setBold(true);
    // A fixed 9 mm box with no stretching, so the caption has to fit in two lines.
    memo.setStretches(false);
    report.section().detail().setHeightMm(10);
    report.section().detail().add(memo);

    const QList<PageText> lines = ReportLayout::layout(report).pages.first().texts;

    ASSERT_EQ(lines.size(), 2);
    // Joined with a single blank, the two lines give back the whole caption: no word is dropped at
    // the break.
    EXPECT_EQ(lines.first().text + u' ' + lines.last().text, caption);
    for (const PageText &line : lines) {
        for (const double zoom : {0.75, 1.0, 1.5}) {
            // A box 0.1 mm wider and one 50 mm wider must paint the same pixels at each zoom, so
            // no line is clipped or elided on screen.
            EXPECT_EQ(painted(line, 96, zoom, 0.1), painted(line, 96, zoom, 50))
                    << line.text.toStdString() << " at " << zoom;
        }
    }
}

// An indented row of a statement that wraps keeps its indentation on every line.
TEST(ReportLayoutTest, indentedMemoKeepsItsIndentationOnEveryLine)
{
    const QString indent = QStringLiteral("    ");
    const QString description
            = QStringLiteral("Aposentadorias do RPPS, Reserva Remunerada e Reformas dos "
                             "Militares (com recursos do RPPS)");
    TablePipeline once({QStringLiteral("UM")});
    once.addRow({1});
    Report report(&once);
    Memo memo(QRectF(0, 0, 100, 5));
    memo.setText(indent + description);
    report.section().detail().add(memo);

    const QList<PageText> lines = ReportLayout::layout(report).pages.first().texts;

    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.first().text.startsWith(indent + u'A'));
    EXPECT_TRUE(lines.last().text.startsWith(indent)) << lines.last().text.toStdString();
    // After the indentation the continuation line starts with a word, not a blank left over from
    // the break.
    EXPECT_NE(lines.last().text.at(indent.size()), u' ');
    EXPECT_EQ(lines.first().text.trimmed() + u' ' + lines.last().text.trimmed(), description);
}

} // namespace
