/*
 * Prints annex III for an RS client through the dialog and checks the printed rows, the page, and
 * its PDF and spreadsheet exports. The constructor builds the fixture's two years, sets state and
 * year in CADCLI and attaches both to dm, which each test then hands to the dialog. printMarch
 * picks March and presses print. totals maps each printed CODIGO to its TOTAL, where a later
 * duplicate code overwrites an earlier one.
 */
#include "FiscalDatabases.h"
#include "PreviewOfPress.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "ToolOutput.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/PdfExporter.h"
#include "platform/report/XlsxExporter.h"
#include "reports/screens/TFrmRREO_RCL_Anexo3.h"
#include "shell/Tdm.h"

#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include <map>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The RS state layout in the annex III dialog, over anexo3_estados.sql and its previous year
// (2020, reference month March): line 51, the FUNDEB loss, comes to 40.
class Anexo3DialogRsTest : public testing::Test
{
protected:
    Anexo3DialogRsTest()
        : databases({u"basic.sql"_s, u"anexo3_estados.sql"_s},
                    FiscalDatabases::PreviousYear::Present,
                    {u"basic.sql"_s, u"anexo3_estados_anterior.sql"_s})
    {
        // EST picks the RS layout and MEXER the year 2020.
        databases.current().run(u"update CADCLI set EST = 'RS', MEXER = '2020'"_s);
        databases.attach(dm);
    }

    // Chooses March and clicks "&Imprimir"; the preview that opens is read and closed.
    std::optional<PageModel> printMarch(TFrmRREO_RCL_Anexo3 &dialog)
    {
        dialog.show();
        // Index 2 is "03 - Março", as the list starts at January.
        dialog.combomes->setCurrentIndex(2);
        return previewOfPress(dialog.BtnImprimir);
    }

    static std::map<int, double> totals(ClientDataSet &rows)
    {
        std::map<int, double> result;
        for (rows.First(); !rows.Eof(); rows.Next())
            result[rows.FieldByName(u"CODIGO"_s).AsInteger()]
                    = rows.FieldByName(u"TOTAL"_s).AsFloat();
        return result;
    }

    RecordingMessageSink messages;
    FiscalDatabases databases;
    Tdm dm;
};

TEST_F(Anexo3DialogRsTest, AFundebGainPrintsAsNothingLost)
{
    TFrmRREO_RCL_Anexo3 dialog(dm);
    const std::optional<PageModel> shown = printMarch(dialog);
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(messages.messages().isEmpty());
    std::map<int, double> printed = totals(dialog.CDSRCL);
    EXPECT_EQ(printed.size(), 21u);
    EXPECT_EQ(printed.count(0), 0u);
    EXPECT_DOUBLE_EQ(printed.at(50), 4343);
    EXPECT_DOUBLE_EQ(printed.at(51), 0);
    EXPECT_DOUBLE_EQ(printed.at(52), 4343);
    EXPECT_DOUBLE_EQ(printed.at(54), 4318);
    ASSERT_TRUE(dialog.CDSRCL.Locate(u"CODIGO"_s, {Value(51)}));
    for (int column = 1; column <= 12; ++column)
        EXPECT_EQ(dialog.CDSRCL.FieldByName(u"MES%1"_s.arg(column)).AsFloat(), 0.0);

    // The headings and results of the layout print bold, the other lines regular.
    ASSERT_EQ(shown->pages.size(), 1);
    std::map<QString, bool> bold;
    for (const PageText &text : shown->pages.first().texts)
        bold[text.text] = text.font.bold;
    for (const QString &caption :
         {u"RECEITAS CORRENTES (I) "_s, u"DEDUÇÕES (II) "_s, u"III - SUBTOTAL (III = I - II) "_s,
          u"IV - ( + ) PERDA PARA O FUNDEB "_s, u"RECEITA CORRENTE LÍQUIDA (V = III + IV) "_s,
          u"VII - RECEITA CORRENTE LÍQUIDA AJUSTADA - EC 86/2015 (VII = V - VI) "_s})
        EXPECT_TRUE(bold.at(caption)) << caption.toStdString();
    for (const QString &caption :
         {u"(R) Deduções das Receitas Correntes "_s,
          u"Ativos/Inativos Poder Executivo/Indiretas "_s,
          u"VI - Transferências Advindas de Emendas Parlamentares Individuais (§ 13 do Artigo "
          "166 da CF) "_s})
        EXPECT_FALSE(bold.at(caption)) << caption.toStdString();
    EXPECT_TRUE(bold.at(u"4.318,00"_s));

    const QString folder = TestEnvironment::newFolder();
    QString error;
    // The PDF export must declare PDF/A part 1, conformance B, in its metadata, fit one page, and
    // carry the figures in Brazilian format with negatives shown with a minus sign.
    ASSERT_TRUE(PdfExporter::write(*shown, houseReportSettings(), folder + u"/rs.pdf"_s, &error))
            << error.toStdString();
    const QString info = runTool(u"pdfinfo"_s, {u"-meta"_s, folder + u"/rs.pdf"_s});
    EXPECT_TRUE(info.contains(u"pdfaid:part=\"1\""_s));
    EXPECT_TRUE(info.contains(u"pdfaid:conformance=\"B\""_s));
    EXPECT_TRUE(runTool(u"pdfinfo"_s, {folder + u"/rs.pdf"_s})
                        .contains(QRegularExpression(u"Pages: +1\\b"_s)));
    const QString text = runTool(u"pdftotext"_s, {u"-layout"_s, folder + u"/rs.pdf"_s, u"-"_s});
    for (const QString &expected :
         {u"IV - ( + ) PERDA PARA O FUNDEB"_s, u"4.343,00"_s, u"4.318,00"_s, u"-342,00"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();

    ASSERT_TRUE(XlsxExporter::write(*shown, houseReportSettings(), folder + u"/rs.xlsx"_s, &error))
            << error.toStdString();
    const QString sheet
            = runTool(u"unzip"_s, {u"-p"_s, folder + u"/rs.xlsx"_s, u"xl/worksheets/sheet1.xml"_s});
    // A style attribute before a bare value shows each amount stored as a number, not as text.
    EXPECT_TRUE(sheet.contains(QRegularExpression(u"s=\"[0-9]+\"><v>4318</v></c>"_s)));
    EXPECT_TRUE(sheet.contains(QRegularExpression(u"s=\"[0-9]+\"><v>-342</v></c>"_s)));
}

TEST_F(Anexo3DialogRsTest, AFundebLossPrintsAsComputed)
{
    // A March FUNDEB deduction of 200 more: line 51 comes to -160, line 2 to -542.
    databases.current().run(u"insert into RECEIT (FICHA, DTREC, DTLAN, VAREC, FICHADEDUZ) values "
                            "(951, '2020-03-15', '2020-03-15', -200.00, 205)"_s);
    TFrmRREO_RCL_Anexo3 dialog(dm);
    ASSERT_TRUE(printMarch(dialog).has_value());
    const std::map<int, double> printed = totals(dialog.CDSRCL);
    EXPECT_DOUBLE_EQ(printed.at(2), -542);
    EXPECT_DOUBLE_EQ(printed.at(50), 4143);
    EXPECT_DOUBLE_EQ(printed.at(51), -160);
    EXPECT_DOUBLE_EQ(printed.at(52), 4303);
    EXPECT_DOUBLE_EQ(printed.at(54), 4278);
}

} // namespace
