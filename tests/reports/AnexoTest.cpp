/*
 * Tests the education (TdmRelEnsino) and health (TdmRelSaude) annex modules from database to
 * printed page. Each module reads the fixture's databases through its Tdm. Its calcula methods
 * return the totals of annexes I, II and III. Its imprime methods hand the built Report to a print
 * callback, which here lays the report out in the fixture so that texts, PDF and spreadsheet can
 * be checked. SQL snippets extend the sample for the FUNDEB and previous-year cases. A
 * parameterised suite prints each annex for an entity with no rows, to check the blank layout.
 */
#include "AnexoFixture.h"
#include "LayoutTexts.h"
#include "PrintedPdfText.h"
#include "SpreadsheetGrid.h"
#include "googletest.h"

#include "reports/AnexoEnsinoLayout.h"
#include "reports/AnexoLayout.h"
#include "reports/TdmRelEnsino.h"
#include "reports/TdmRelSaude.h"

#include "platform/report/Report.h"
#include "shell/Tdm.h"

#include <functional>
#include <iostream>

using namespace Qt::Literals::StringLiterals;

namespace {

// FUNDEB's own base (FPM, 2.000) and expense in 0031: 150 ordinary, 250 for teachers (501), 50
// from the previous year's surplus (502).
const QString fundebSample = u"insert into RECTAB (CODRE, NOMRE, TIPO, CODRENUMERO, N1, N2) "
                             "values ('1718012100', 'COTA-PARTE DO FPM', 'S', '1718012100', "
                             "'1000', '1700');"
                             "insert into RECTAB (CODRE, NOMRE, TIPO, CODRE_ORIGEM) values "
                             "('1718012101', 'FPM', 'A', '1718012100');"
                             "insert into RECDIS (FICHA, EMPRESA, CODRE, FONCODIGO, EXTRA) "
                             "values (541, 1, '1718012101', '0031', 'N');"
                             "insert into RECEIT (FICHA, DTREC, DTLAN, VAREC) values (541, "
                             "'2019-02-10', '2019-02-10', 2000);"
                             "insert into DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, FONCODIGO, "
                             "EXTRA) values (602, 1, '12', '361', '0031', 'N');"
                             "insert into DESPES (PKEMP, FICHA, CATEC, CPECULIAR) values "
                             "(6002, 602, '3.1.90.11.01', '000');"
                             "insert into DESPES (PKEMP, FICHA, CATEC, CPECULIAR) values "
                             "(6003, 602, '3.1.90.11.01', '501');"
                             "insert into DESPES (PKEMP, FICHA, CATEC, CPECULIAR) values "
                             "(6004, 602, '3.3.90.30.01', '502');"
                             "insert into VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) values (6002, 1, "
                             "'2019-04-01', 150);"
                             "insert into VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) values (6003, 1, "
                             "'2019-04-01', 250);"
                             "insert into VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) values (6004, 1, "
                             "'2019-04-01', 50)"_s;

// 2018: FUNDEB receipts of 100 less a FUNDEB deduction of 300, and yields of 30 in 0031.
const QString previousYearSample
        = u"insert into RECEIT (FICHA, DTREC, DTLAN, VAREC) values (511, '2018-06-01', "
          "'2018-06-01', 100);"
          "insert into RECEIT (FICHA, DTREC, DTLAN, VAREC) values (512, '2018-06-01', "
          "'2018-06-01', -300);"
          "insert into RECTAB (CODRE, NOMRE, TIPO, CODRE_ORIGEM) values ('1321001103', "
          "'RENDIMENTOS FUNDEB', 'A', '1321001100');"
          "insert into RECDIS (FICHA, EMPRESA, CODRE, FONCODIGO, EXTRA) values (524, 1, "
          "'1321001103', '0031', 'N');"
          "insert into RECEIT (FICHA, DTREC, DTLAN, VAREC) values (524, '2018-07-01', "
          "'2018-07-01', 30)"_s;

// Both the print callback and the module hold a reference to the fixture, so the fixture must
// outlive the returned module. The int-taking check answers true here.
std::unique_ptr<TdmRelEnsino> ensinoModule(AnexoFixture &fixture, const QString &entidade)
{
    // The previous year's file is looked for; whether it opens is the connection's matter.
    auto created = std::make_unique<TdmRelEnsino>(
            fixture.dm, [&fixture](Report &report) { fixture.print(report); },
            [](int) { return true; });
    created->entidade = entidade;
    return created;
}

// TdmRelSaude is built like the education module but takes no previous-year check. The same
// lifetime rule applies: the fixture must outlive the module.
std::unique_ptr<TdmRelSaude> saudeModule(AnexoFixture &fixture, const QString &entidade)
{
    auto created = std::make_unique<TdmRelSaude>(
            fixture.dm, [&fixture](Report &report) { fixture.print(report); });
    created->entidade = entidade;
    return created;
}

TEST(AnexoTest, AnexoIAppliesTheFundebReturnAndTheYields)
{
    AnexoFixture fixture;
    auto ensino = ensinoModule(fixture, u"1"_s);
    EXPECT_EQ(ensino->ano, 2019);
    // Empty dates: the whole accounting year.
    const TotaisAnexo1 totais = ensino->calculaAnexo1();
    EXPECT_EQ(totais.receita.subtotal, amount("900"));
    EXPECT_EQ(totais.receita.totalI, amount("225"));
    EXPECT_EQ(totais.receita.totalII, amount("900"));
    EXPECT_EQ(totais.despesa.subtotalI, amount("300"));
    EXPECT_EQ(totais.despesa.legendaFundeb,
              u"(-) Despesa liquidada com recursos do PLUS do FUNDEB"_s);
    // Expense traced: SUBTOTAL I 300, less the FUNDEB return of 50, gives 250. Less the yields of
    // 20, that gives 230, and 230 / 900 = 25,555..., printed as 25,56.
    EXPECT_EQ(totais.despesa.fundeb, amount("-50"));
    EXPECT_EQ(totais.despesa.subtotalII, amount("250"));
    EXPECT_EQ(totais.despesa.rendimentos, amount("-20"));
    EXPECT_EQ(totais.despesa.subtotalIII, amount("230"));
    EXPECT_EQ(AnexoLayout::texto(totais.despesa.percentual), u"25,56"_s);

    // A FUNDEB deduction above the receipts turns the line into a loss that adds.
    fixture.databases.current().run(u"insert into RECEIT (FICHA, DTREC, DTLAN, VAREC) values "
                                    "(512, '2019-04-11', '2019-04-11', -100)"_s);
    // The extra -100 receipt turns the FUNDEB line from -50 into +50, so SUBTOTAL II rises from
    // 300 - 50 = 250 to 300 + 50 = 350.
    const DespesaEnsino perda = ensino->calculaAnexo1().despesa;
    EXPECT_EQ(perda.legendaFundeb, u"(+) Perda com o FUNDEB"_s);
    EXPECT_EQ(perda.fundeb, amount("50"));
    EXPECT_EQ(perda.subtotalII, amount("350"));
}

TEST(AnexoTest, ZeroBaseAndZeroReturn)
{
    // With a zero revenue base the percentage comes out 0 rather than dividing by zero. A zero
    // FUNDEB line keeps the minus legend.
    const DespesaEnsino bloco
            = DespesaEnsino::calcula(amount("10"), amount("0"), amount("0"), amount("0"));
    EXPECT_EQ(bloco.legendaFundeb, u"(-) Despesa liquidada com recursos do PLUS do FUNDEB"_s);
    EXPECT_EQ(bloco.fundeb, amount("0"));
    EXPECT_EQ(bloco.percentual, amount("0"));
    // A negative first argument gives a plus of 0 rather than a negative one. TOTAL VI is 30, the
    // negated second argument, and the limit of 1.5 is 5 % of that 30.
    const SuperavitFundeb anterior = SuperavitFundeb::calcula(amount("-200"), amount("-30"));
    EXPECT_EQ(anterior.plus, amount("0"));
    EXPECT_EQ(anterior.totalVI, amount("30"));
    EXPECT_EQ(anterior.limite, amount("1.5"));
}

TEST(AnexoTest, AnexoIIWithThePreviousYearSurplus)
{
    AnexoFixture fixture(FiscalDatabases::PreviousYear::Present);
    fixture.databases.current().run(fundebSample);
    fixture.databases.previous().run(previousYearSample);
    auto ensino = ensinoModule(fixture, u"1"_s);
    const TotaisAnexo2 totais = ensino->calculaAnexo2();
    EXPECT_EQ(totais.receita.subtotal, amount("2000"));
    EXPECT_EQ(totais.receita.totalI, amount("400"));
    EXPECT_EQ(totais.despesa.subtotalI, amount("400"));
    EXPECT_EQ(totais.despesa.subtotalIII, amount("350"));
    EXPECT_EQ(AnexoLayout::texto(totais.despesa.percentual), u"17,50"_s);
    // TOTAL IV 200 is a tenth of the 2.000 base, and base60 120 is 60 % of it. TOTAL V 250 is the
    // teachers' expense, so percentualV is 250 / 200 = 125,00 %.
    EXPECT_EQ(totais.totalIV, amount("200"));
    EXPECT_EQ(totais.base60, amount("120"));
    EXPECT_EQ(totais.totalV, amount("250"));
    EXPECT_EQ(AnexoLayout::texto(totais.percentualV), u"125,00"_s);
    EXPECT_EQ(totais.anoAnterior, 2018);
    // The 2018 receipts (100 - 300) are negative, so the plus is 0. The 2018 yields of 30 give a
    // limit of 1,5, and TOTAL VII is the 50 spent from that surplus.
    EXPECT_EQ(totais.anterior.rendimentos, amount("30"));
    EXPECT_EQ(totais.anterior.plus, amount("0"));
    EXPECT_EQ(totais.anterior.limite, amount("1.5"));
    EXPECT_EQ(totais.totalVII, amount("50"));
}

TEST(AnexoTest, AnexoIIWithoutThePreviousYearDatabase)
{
    AnexoFixture fixture;
    fixture.databases.current().run(fundebSample);
    auto ensino = ensinoModule(fixture, u"1"_s);
    const TotaisAnexo2 totais = ensino->calculaAnexo2();
    // With no previous-year database the previous block reads zero, while TOTAL V still comes from
    // the current year's 250.
    EXPECT_EQ(totais.anterior.totalVI, amount("0"));
    EXPECT_EQ(totais.totalV, amount("250"));
}

TEST(AnexoTest, AnexoIIIDeductsPensionsAndYields)
{
    AnexoFixture fixture;
    auto saude = saudeModule(fixture, u"1"_s);
    saude->dtIni = QDate(2019, 1, 1);
    const TotaisAnexo3 totais = saude->calculaAnexo3();
    EXPECT_EQ(totais.receita.subtotal, amount("900"));
    EXPECT_EQ(totais.receita.totalI, amount("135"));
    EXPECT_EQ(totais.despesa.subtotalI, amount("500"));
    EXPECT_EQ(totais.despesa.aposentadorias, amount("-120"));
    EXPECT_EQ(totais.despesa.subtotalII, amount("380"));
    EXPECT_EQ(totais.despesa.rendimentos, amount("-10"));
    EXPECT_EQ(totais.despesa.subtotalIII, amount("370"));
    EXPECT_EQ(AnexoLayout::texto(totais.despesa.percentual), u"41,11"_s);
    // No pension in the period: SUBTOTAL II equals SUBTOTAL I.
    saude->dtIni = QDate(2019, 5, 1);
    const DespesaSaude semPensoes = saude->calculaAnexo3().despesa;
    EXPECT_EQ(semPensoes.aposentadorias, amount("0"));
    EXPECT_EQ(semPensoes.subtotalII, semPensoes.subtotalI);
}

// Three more tax revenues of 0,03: each one's share (0,0075 for education, 0,0045 for health)
// prints nowhere, so the bases are the share of the whole SUBTOTAL, rounded once: 25 % of
// 900,09 is 225,0225 and prints 225,02 (not 225,03 from shares rounded one by one), 15 % is
// 135,0135 and prints 135,01 (not 135,00).
TEST(AnexoTest, BasesAreTheShareOfTheUnroundedRevenue)
{
    AnexoFixture fixture;
    // conta 2 to 4 fill %1 in each statement, adding three accounts under the IPTU origin, each
    // with its own distribution and a receipt of 0.03 on 2019-03-01.
    for (int conta = 2; conta <= 4; ++conta)
        fixture.databases.current().run(
                u"insert into RECTAB (CODRE, NOMRE, TIPO, CODRE_ORIGEM) values ('111250010%1', "
                "'IPTU %1', 'A', '1112500100');"
                "insert into RECDIS (FICHA, EMPRESA, CODRE, FONCODIGO, EXTRA) values (57%1, 1, "
                "'111250010%1', '0020', 'N');"
                "insert into RECEIT (FICHA, DTREC, DTLAN, VAREC) values (57%1, '2019-03-01', "
                "'2019-03-01', 0.03)"_s.arg(conta));
    const TotaisAnexo1 educacao = ensinoModule(fixture, u"1"_s)->calculaAnexo1();
    EXPECT_EQ(AnexoLayout::texto(educacao.receita.subtotal), u"900,09"_s);
    EXPECT_EQ(AnexoLayout::texto(educacao.receita.totalI), u"225,02"_s);
    const TotaisAnexo3 saude = saudeModule(fixture, u"1"_s)->calculaAnexo3();
    EXPECT_EQ(AnexoLayout::texto(saude.receita.subtotal), u"900,09"_s);
    EXPECT_EQ(AnexoLayout::texto(saude.receita.totalI), u"135,01"_s);
}

// Checks containment in the joined text only: an expected text may match inside a longer line, and
// order is not checked.
void expectTexts(const QString &texts, const QStringList &expected)
{
    for (const QString &text : expected)
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
}

TEST(AnexoTest, ReportsPrintTheirTotalsAndExport)
{
    // Each imprime call replaces the fixture's pages, so each export and amountsStoredAsText check
    // must follow its own print. Page counts are written to the output, not asserted.
    AnexoFixture fixture;
    fixture.databases.current().run(fundebSample);
    auto ensino = ensinoModule(fixture, u"1"_s);
    ensino->nomeEnt = u"PREFEITURA MUNICIPAL"_s;
    ensino->cgcEnt = u"87.612.826/0001-90"_s;
    ensino->imprimeAnexo1();
    expectTexts(fixture.texts(),
                {AnexoEnsinoLayout::tituloAnexo1, u"Período de 01/01/2019 a 31/12/2019"_s,
                 u"PREFEITURA MUNICIPAL"_s, u"CNPJ: 87.612.826/0001-90"_s, u"SUBTOTAL"_s,
                 u"SUBTOTAL III"_s, u"% de Aplicação"_s, u"IPTU"_s, u"ENSINO FUNDAMENTAL"_s});
    std::cout << "Anexo I pages: " << fixture.exportPages(u"anexo1"_s) << '\n';
    EXPECT_THAT(fixture.amountsStoredAsText(), testing::IsEmpty());
    ensino->imprimeAnexo2();
    expectTexts(fixture.texts(), {AnexoEnsinoLayout::tituloAnexo2, u"TOTAL VII"_s,
                                  u"Plus do FUNDEB - Exercício de 2018"_s});
    std::cout << "Anexo II pages: " << fixture.exportPages(u"anexo2"_s) << '\n';
    EXPECT_THAT(fixture.amountsStoredAsText(), testing::IsEmpty());
    // Annex III is printed with no entity, so its heading is expected to carry the client's
    // municipality name instead of nomeEnt.
    auto saude = saudeModule(fixture, QString());
    saude->imprimeAnexo3();
    expectTexts(fixture.texts(),
                {TdmRelSaude::tituloAnexo3, u"(-) Gastos com Aposentadorias e Pensões"_s,
                 u"PREFEITURA MUNICIPAL DE SÃO JOÃO DA AÇÃO"_s});
    std::cout << "Anexo III pages: " << fixture.exportPages(u"anexo3"_s) << '\n';
    EXPECT_THAT(fixture.amountsStoredAsText(), testing::IsEmpty());
}

// A print routine of the education and health modules for an entity, through the given print.
struct BlankAnnexCase
{
    // Also names the instantiated test through the name generator at the end of the suite.
    const char *name;
    // Builds the module on the given Tdm with the given print callback and prints one annex for
    // the entity.
    std::function<void(Tdm &dm, const AnexoModulo::Impressao &impressao, const QString &entidade)>
            print;
};

// Lets gtest show the case's name, instead of its raw bytes, in parameter and failure messages.
void PrintTo(const BlankAnnexCase &testCase, std::ostream *os)
{
    *os << testCase.name;
}

class BlankAnnexTest : public testing::TestWithParam<BlankAnnexCase>
{ };

// An entity registered with no row of its own gets every block of the annex's layout, each
// heading and total line as the layout defines it, with every amount at zero: on the pages of
// the preview, in the PDF and in the spreadsheet.
TEST_P(BlankAnnexTest, PrintsEveryBlockOfItsLayout)
{
    AnexoFixture fixture;
    // Entity 3 is registered with no revenue or expense row, so every amount of its annex must be
    // zero.
    fixture.databases.current().run(u"insert into TABEMPRESA (EMPRESA, NOME, TIPO, INCORPORADO) "
                                    "values (3, 'FUNDO SEM MOVIMENTO', 1, 'N')"_s);
    LayoutTexts expected;
    GetParam().print(
            fixture.dm,
            [&fixture, &expected](Report &report) {
                // The expected texts come from the Report before layout, so they list what the
                // annex defines, not what the pages happen to show.
                expected = layoutTexts(report);
                fixture.print(report);
            },
            u"3"_s);
    // These guards stop a vacuous pass: with no fixed texts or amounts, the loops below would
    // check nothing.
    ASSERT_FALSE(expected.fixed.isEmpty());
    ASSERT_GT(expected.amounts, 0);

    QStringList onPages;
    int amounts = 0;
    for (const Page &page : fixture.pages.pages) {
        for (const PageText &text : page.texts) {
            onPages << text.text;
            // Only texts that carry a number count as amounts. Each must be zero, and their count
            // must equal the layout's.
            if (text.number) {
                ++amounts;
                EXPECT_EQ(*text.number, 0) << text.text.toStdString();
            }
        }
    }
    EXPECT_EQ(amounts, expected.amounts);
    // The export writes the PDF and spreadsheet read just below; its returned page count is not
    // used.
    fixture.exportPages(u"branco"_s);
    const QString pdf = printedPdfText(fixture.pages);
    const SpreadsheetGrid sheet(fixture.lastSpreadsheet());
    for (const QString &text : std::as_const(expected.fixed)) {
        EXPECT_TRUE(onPages.contains(text)) << "preview: " << text.toStdString();
        // The text is compared after simplified(), so runs of whitespace in a fixed text need not
        // match the PDF's exactly.
        EXPECT_TRUE(pdf.contains(text.simplified())) << "PDF: " << text.toStdString();
        EXPECT_TRUE(sheet.find(text)) << "spreadsheet: " << text.toStdString();
    }
}

using Impressao = AnexoModulo::Impressao;

// Each case builds its module on the stack inside its lambda, so no module outlives one print. The
// last lambda names the instances AnexoI, AnexoII and AnexoIII.
INSTANTIATE_TEST_SUITE_P(
        Anexos, BlankAnnexTest,
        testing::Values(
                BlankAnnexCase {"AnexoI",
                                [](Tdm &dm, const Impressao &impressao, const QString &entidade) {
                                    TdmRelEnsino ensino(dm, impressao, [](int) { return true; });
                                    ensino.entidade = entidade;
                                    ensino.imprimeAnexo1();
                                }},
                BlankAnnexCase {"AnexoII",
                                [](Tdm &dm, const Impressao &impressao, const QString &entidade) {
                                    TdmRelEnsino ensino(dm, impressao, [](int) { return true; });
                                    ensino.entidade = entidade;
                                    ensino.imprimeAnexo2();
                                }},
                BlankAnnexCase {"AnexoIII",
                                [](Tdm &dm, const Impressao &impressao, const QString &entidade) {
                                    TdmRelSaude saude(dm, impressao);
                                    saude.entidade = entidade;
                                    saude.imprimeAnexo3();
                                }}),
        [](const testing::TestParamInfo<BlankAnnexCase> &info) { return info.param.name; });

} // namespace
