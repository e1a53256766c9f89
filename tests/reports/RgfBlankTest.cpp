/*
 * Checks that an annex report for a branch with no rows still prints its whole layout in the
 * preview, the PDF and the spreadsheet. The fixture's constructor reshapes the entity table before
 * any test body runs. Each case then opens one module for the legislative branch through aberto
 * and hands back the datasets its report reads. The test asserts those datasets are empty and
 * takes the expected texts from layoutTexts. It lays the report out once and checks that one page
 * model against its own texts, the printed PDF text and the grid of the written spreadsheet.
 */
#include "LayoutTexts.h"
#include "PrintedPdfText.h"
#include "RgfFixture.h"
#include "SpreadsheetGrid.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "platform/report/Report.h"
#include "platform/report/XlsxExporter.h"
#include "reports/TdmRGF_Garantia.h"
#include "reports/TdmRGF_OperCredito.h"
#include "reports/TdmRGF_Restos.h"

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// A module opened for a branch, with the lists its report prints.
struct Aberto
{
    // Shared so the module outlives the case's lambda; listas points at members of this module, so
    // those pointers are only valid while it is held.
    std::shared_ptr<RgfModulo> modulo;
    std::vector<const ClientDataSet *> listas;
};

template<typename Modulo>
std::shared_ptr<Modulo> aberto(Tdm &dm, RgfRamo ramo)
{
    // abre runs here, before the caller reads any dataset, so the empty-list check sees the
    // branch's data already loaded.
    auto modulo = std::make_shared<Modulo>(dm);
    modulo->abre(ramo);
    return modulo;
}

struct BlankRgfCase
{
    const char *name;
    std::function<Aberto(Tdm &dm, RgfRamo ramo)> abre;
};

// Lets googletest print a failing case by its name instead of the struct's raw bytes.
void PrintTo(const BlankRgfCase &c, std::ostream *os)
{
    *os << c.name;
}

// The council becomes an executive entity, and a chamber without a single movement stands
// alone in the legislative branch.
class BlankRgf : public RgfFixture, public testing::WithParamInterface<BlankRgfCase>
{
protected:
    BlankRgf()
    {
        // Runs before the insert; in the other order company 9 would also be turned into type 1,
        // and no type-2 entity would remain for the legislative branch.
        databases.current().run(u"update TABEMPRESA set TIPO = 1 where TIPO = 2"_s);
        databases.current().run(u"insert into TABEMPRESA (EMPRESA, NOME, TIPO, INCORPORADO) "
                                "values (9, 'CÂMARA SEM MOVIMENTO', 2, 'N')"_s);
    }
};

// Every title, column caption and total line of the layout is on the pages, in the PDF and in
// the spreadsheet, and every amount printed is a zero total.
TEST_P(BlankRgf, PrintsEveryBlockOfItsLayout)
{
    const Aberto aberto = GetParam().abre(dm, RgfRamo::Legislativo);
    for (const ClientDataSet *lista : aberto.listas)
        ASSERT_TRUE(lista->IsEmpty()) << "the branch has rows";
    Report &report = aberto.modulo->Relatorio();
    const LayoutTexts expected = layoutTexts(report);
    // Both guards keep the test from passing vacuously on a layout that declares no fixed text or
    // no sum.
    ASSERT_FALSE(expected.fixed.isEmpty());
    ASSERT_GT(expected.sums, 0);

    const PageModel model = layout(report);
    QStringList onPages;
    int amounts = 0;
    for (const Page &page : model.pages) {
        for (const PageText &text : page.texts) {
            onPages << text.text;
            if (text.number) {
                ++amounts;
                EXPECT_EQ(*text.number, 0) << text.text.toStdString();
            }
        }
    }
    // Every numbered text on the pages counts once, so this total must equal the layout's detail
    // amounts, sums and report-level amounts together; an extra or missing number cell fails here
    // even when all of them are zero.
    EXPECT_EQ(amounts, expected.amounts + expected.sums + expected.reportAmounts);
    EXPECT_TRUE(onPages.contains(u"CÂMARA SEM MOVIMENTO"_s));

    const QString pdf = printedPdfText(model);
    const QString sheetFile = TestEnvironment::newFolder() + u"/branco.xlsx"_s;
    QString error;
    // The spreadsheet is written from the same page model, with the settings that layout left in
    // the report.
    ASSERT_TRUE(XlsxExporter::write(model, report.settings(), sheetFile, &error))
            << error.toStdString();
    const SpreadsheetGrid sheet(sheetFile);
    for (const QString &text : std::as_const(expected.fixed)) {
        EXPECT_TRUE(onPages.contains(text)) << "preview: " << text.toStdString();
        // The expected caption is simplified first, collapsing its runs of whitespace, before it
        // is looked up in the PDF text.
        EXPECT_TRUE(pdf.contains(text.simplified())) << "PDF: " << text.toStdString();
        EXPECT_TRUE(sheet.find(text)) << "spreadsheet: " << text.toStdString();
    }
    // A memo may wrap into lines of its own.
    const QString pageText = onPages.join(u' ').simplified();
    for (const QString &memo : std::as_const(expected.memos)) {
        EXPECT_TRUE(pageText.contains(memo.simplified())) << "preview: " << memo.toStdString();
        EXPECT_TRUE(pdf.contains(memo.simplified())) << "PDF: " << memo.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
        Anexos, BlankRgf,
        testing::Values(BlankRgfCase {"Garantias",
                                      [](Tdm &dm, RgfRamo ramo) {
                                          auto m = aberto<TdmRGF_Garantia>(dm, ramo);
                                          return Aberto {m, {&m->cdsGarantia, &m->cdsContrGar}};
                                      }},
                        BlankRgfCase {"OperacoesDeCredito",
                                      [](Tdm &dm, RgfRamo ramo) {
                                          auto m = aberto<TdmRGF_OperCredito>(dm, ramo);
                                          return Aberto {m,
                                                         {&m->cdsOperCred, &m->cdsOperCredOutros,
                                                          &m->cdsPatri, &m->cdsPatriOutros}};
                                      }},
                        BlankRgfCase {
                                "RestosAPagar",
                                [](Tdm &dm, RgfRamo ramo) {
                                    auto m = aberto<TdmRGF_Restos>(dm, ramo);
                                    return Aberto {m, {&m->cdsRepasse, &m->cdsRestos, &m->cdsDisp}};
                                }}),
        [](const testing::TestParamInfo<BlankRgfCase> &info) { return info.param.name; });

} // namespace
