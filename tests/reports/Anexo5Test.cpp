/*
 * Checks annex V as TdmRelOutros builds it from the anexo5.sql data. faixa maps a population to
 * the percentage of column A that gives column B. calculaAnexo5 takes columns A and C and the
 * population, fills cdsAnexo5 with one row per month and the 13th, fills the revenue, pay and
 * cdsAnexo5_Restos datasets, and returns the totals. imprimeAnexo5 prints the same into fixture's
 * pages through the callback given to the module. The totals cases vary entity, end date and an
 * extra revenue record on FICHA 512.
 */
#include "AnexoFixture.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "ToolOutput.h"
#include "platform/dataset/Field.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/PdfExporter.h"
#include "platform/report/ReportSettings.h"
#include "platform/report/XlsxExporter.h"
#include "reports/AnexoLayout.h"
#include "reports/TdmRelOutros.h"

#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace {

// Reads 13 texts with dot decimals; rescaled(2) gives each amount two decimal places, so "1000"
// becomes 1000,00.
TdmRelOutros::Quadro quadro(const std::array<const char *, 13> &texts)
{
    TdmRelOutros::Quadro values;
    for (size_t month = 0; month < texts.size(); ++month)
        values[month] = Decimal::fromString(QString::fromLatin1(texts[month]))->rescaled(2);
    return values;
}

// Columns A and C of the month test, and the rows they give at 75 % (above 500.000
// inhabitants), worked out by hand: B = A × 0,75 rounded to the cent as it prints, D = C - B
// or 0, so that D is the difference of the printed C and B.
const TdmRelOutros::Quadro colunaA
        = quadro({"10.01", "25322.25", "25322.25", "0", "1000", "1000.02", "2000", "2000", "4000",
                  "4000", "0.01", "100", "25322.25"});
const TdmRelOutros::Quadro colunaC = quadro({"8", "15000", "20000", "0", "750", "750.02", "1000",
                                             "1600", "3000", "3000.01", "0", "80", "18991.69"});
// March: 20.000,00 - 18.991,69 = 1.008,31; November: 0,01 × 0,75 = 0,0075 prints 0,01, above C of
// 0,00, so no excess.
const QStringList mesesA75 {
        // 7,5075 prints 7,51 (a double would print 7,50); 8,00 - 7,51 = 0,49.
        u"JANEIRO 10,01 7,51 8,00 0,49"_s,
        // C below B: no excess.
        u"FEVEREIRO 25.322,25 18.991,69 15.000,00 0,00"_s,
        u"MARÇO 25.322,25 18.991,69 20.000,00 1.008,31"_s, u"ABRIL 0,00 0,00 0,00 0,00"_s,
        u"MAIO 1.000,00 750,00 750,00 0,00"_s,
        // B 750,015 prints 750,02, rounded half away from zero: C - B is 0,00.
        u"JUNHO 1.000,02 750,02 750,02 0,00"_s, u"JULHO 2.000,00 1.500,00 1.000,00 0,00"_s,
        u"AGOSTO 2.000,00 1.500,00 1.600,00 100,00"_s,
        u"SETEMBRO 4.000,00 3.000,00 3.000,00 0,00"_s, u"OUTUBRO 4.000,00 3.000,00 3.000,01 0,01"_s,
        u"NOVEMBRO 0,01 0,01 0,00 0,00"_s, u"DEZEMBRO 100,00 75,00 80,00 5,00"_s,
        // B 18.991,6875 prints 18.991,69, as much as C: no excess.
        u"13º SUBSÍDIO 25.322,25 18.991,69 18.991,69 0,00"_s};

class Anexo5Test : public testing::Test
{
protected:
    // fixture is declared before module, so its dm exists when module is built; printed reports
    // reach fixture.print.
    Anexo5Test()
        : fixture(FiscalDatabases::PreviousYear::Absent, {u"basic.sql"_s, u"anexo5.sql"_s})
        , module(fixture.dm, [this](Report &report) { fixture.print(report); })
    { }

    // One line per row of cdsAnexo5: the month's name, then A, B, C and D as printed.
    QStringList meses()
    {
        QStringList lines;
        ClientDataSet &rows = module.cdsAnexo5;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            QString line = rows.FieldByName(u"MES").AsString();
            for (const char16_t *field : {u"SUBS_DEP_ESTADUAL", u"SUBS_MAX_VEREADOR",
                                          u"SUBS_FIX_VEREADOR", u"EXCESSO_SUBS_MAX"})
                line += u' ' + AnexoLayout::texto(rows.FieldByName(field).AsDecimal());
            lines << line;
        }
        return lines;
    }

    // Lists code and amount of each row of any dataset, leaving its cursor at Eof.
    static QStringList linhas(ClientDataSet &rows, QStringView code, QStringView value)
    {
        QStringList lines;
        for (rows.First(); !rows.Eof(); rows.Next())
            lines << rows.FieldByName(code).AsString() + u' '
                             + AnexoLayout::texto(rows.FieldByName(value).AsDecimal());
        return lines;
    }

    AnexoFixture fixture;
    TdmRelOutros module;
};

// Each upper bound belongs to the lower bracket: 10000 gives 20 and 10001 gives 30, up to 500001
// and above, which give 75; 0 falls in the first bracket.
TEST(Anexo5Faixas, PercentageAndTextByPopulation)
{
    const struct
    {
        int habitantes;
        int percentual;
    } cases[] {{0, 20},      {10000, 20},  {10001, 30},  {50000, 30},  {50001, 40},  {100000, 40},
               {100001, 50}, {300000, 50}, {300001, 60}, {500000, 60}, {500001, 75}, {9000000, 75}};
    for (const auto &testCase : cases) {
        const FaixaAnexo5 faixa = TdmRelOutros::faixa(testCase.habitantes);
        EXPECT_EQ(faixa.percentual, testCase.percentual) << testCase.habitantes;
        // The text joins the percentage with "% sobre (A)", e.g. "30% sobre (A)".
        EXPECT_EQ(faixa.texto, QString::number(testCase.percentual) + u"% sobre (A)"_s)
                << testCase.habitantes;
    }
}

TEST_F(Anexo5Test, MonthRowsAtTheTopBracket)
{
    // 600000 lies above 500000, so B is A × 0,75.
    module.calculaAnexo5(colunaA, colunaC, 600000);
    EXPECT_EQ(meses(), mesesA75);
    // B is kept as it prints.
    module.cdsAnexo5.First();
    EXPECT_EQ(module.cdsAnexo5.FieldByName(u"SUBS_MAX_VEREADOR").AsDecimal(), amount("7.51"));
}

TEST_F(Anexo5Test, MonthRowsAtTheSecondBracket)
{
    // 10001 is the first population of the 30 % bracket.
    module.calculaAnexo5(colunaA, colunaC, 10001);
    const QStringList rows = meses();
    ASSERT_EQ(rows.size(), 13);
    // 10,01 × 0,30 = 3,003; 25.322,25 × 0,30 = 7.596,675, printed 7.596,68, which the excess
    // takes: 15.000,00 - 7.596,68 = 7.403,32.
    EXPECT_EQ(rows[0], u"JANEIRO 10,01 3,00 8,00 5,00"_s);
    EXPECT_EQ(rows[1], u"FEVEREIRO 25.322,25 7.596,68 15.000,00 7.403,32"_s);
}

TEST_F(Anexo5Test, RevenueAndPayLines)
{
    // Only the revenue, pay and cdsAnexo5_Restos lines are checked, with empty columns and a
    // population of 0.
    module.calculaAnexo5({}, {}, 0);
    // The revenue lines add up to 12.300 + 5.000 - 3.500 - 300 = 13.500, the subtotal of the
    // totals cases.
    EXPECT_EQ(linhas(module.cdsAnexo5_Rec, u"CODRE", u"TOTALREC"),
              QStringList({u"1000 12.300,00"_s, u"2000 5.000,00"_s, u"91000 -3.500,00"_s,
                           u"1321004101 -300,00"_s}));
    // 6.100 + 660 = 6.760 is total II of the totals cases, and the single 400 line is total III.
    EXPECT_EQ(linhas(module.cdsAnexo5_Desp, u"CATECSUB", u"TOTALLIQ"),
              QStringList({u"3.1.90.11.74.01 6.100,00"_s, u"3.1.90.13.02.03 660,00"_s}));
    EXPECT_EQ(linhas(module.cdsAnexo5_Restos, u"CATECSUB", u"TOTALLIQ"),
              QStringList({u"3.1.90.11.74.01 400,00"_s}));
}

// The totals of the summary, by hand from the script's comments; extra FUNDEB deductions turn
// the return from -500 into 0 and +500.
struct TotaisCase
{
    const char *name;
    // Empty means the pay of every entity; the revenue is the municipality's either way.
    QString entidade;
    // Null ends the period on 31 December; 31 January limits revenue and pay to that month.
    QDate dtFim;
    // Amount of a revenue record inserted on FICHA 512 dated 10 June 2019; empty inserts nothing.
    QString fundebExtra;
    QStringList totais; // totalRec, perda, I, II, III, II + III, limit, percentage
};

void PrintTo(const TotaisCase &testCase, std::ostream *os)
{
    *os << testCase.name;
}

class Anexo5TotaisTest : public Anexo5Test, public testing::WithParamInterface<TotaisCase>
{ };

// Shared arithmetic: I = subtotal + loss, limit = 5 % of I, II + III = 6.760 + 400 = 7.160, and
// percentage = (II + III) / I × 100 to two places; for example 14.000 × 0,05 = 700.
INSTANTIATE_TEST_SUITE_P(
        Casos, Anexo5TotaisTest,
        testing::Values(
                // 7.160 / 14.000 = 51,142857 %, kept as the page prints it: 51,14.
                TotaisCase {"FundebLoss",
                            {},
                            {},
                            {},
                            {u"13.500,00"_s, u"500,00"_s, u"14.000,00"_s, u"6.760,00"_s,
                             u"400,00"_s, u"7.160,00"_s, u"700,00"_s, u"51,1400"_s}},
                // The return 0: no loss; the deductions fall to 3.000.
                TotaisCase {"FundebZero",
                            {},
                            {},
                            u"500"_s,
                            {u"14.000,00"_s, u"0,00"_s, u"14.000,00"_s, u"6.760,00"_s, u"400,00"_s,
                             u"7.160,00"_s, u"700,00"_s, u"51,1400"_s}},
                // The return +500: still no loss. 7.160 / 14.500 = 49,37931 %.
                TotaisCase {"FundebGain",
                            {},
                            {},
                            u"1000"_s,
                            {u"14.500,00"_s, u"0,00"_s, u"14.500,00"_s, u"6.760,00"_s, u"400,00"_s,
                             u"7.160,00"_s, u"725,00"_s, u"49,3800"_s}},
                // The pay is entity 2's, the revenue stays the municipality's. 7.060 / 14.000.
                TotaisCase {"Entity2",
                            u"2"_s,
                            {},
                            {},
                            {u"13.500,00"_s, u"500,00"_s, u"14.000,00"_s, u"6.660,00"_s,
                             u"400,00"_s, u"7.060,00"_s, u"700,00"_s, u"50,4300"_s}},
                // January: pay but no revenue, so the percentage is 0.
                TotaisCase {"NoRevenue",
                            {},
                            QDate(2019, 1, 31),
                            {},
                            {u"0,00"_s, u"0,00"_s, u"0,00"_s, u"3.000,00"_s, u"400,00"_s,
                             u"3.400,00"_s, u"0,00"_s, u"0,0000"_s}}),
        [](const testing::TestParamInfo<TotaisCase> &info) { return info.param.name; });

TEST_P(Anexo5TotaisTest, Totals)
{
    const TotaisCase &testCase = GetParam();
    // The record is inserted before calculating, with the amount spliced in as text: "500" gives
    // values (512, '2019-06-10', '2019-06-10', 500).
    if (!testCase.fundebExtra.isEmpty())
        fixture.databases.current().run(
                u"insert into RECEIT (FICHA, DTREC, DTLAN, VAREC) values (512, '2019-06-10', "
                "'2019-06-10', "_s
                + testCase.fundebExtra + u')');
    module.entidade = testCase.entidade;
    module.dtFim = testCase.dtFim;
    // Empty columns and 12000 inhabitants; only the totals are compared.
    const TotaisAnexo5 totais = module.calculaAnexo5({}, {}, 12000);
    const QStringList printed {AnexoLayout::texto(totais.totalRec),
                               AnexoLayout::texto(totais.perdaFUNDEB),
                               AnexoLayout::texto(totais.receitaTotal),
                               AnexoLayout::texto(totais.totalDespesa),
                               AnexoLayout::texto(totais.totalRestos),
                               AnexoLayout::texto(totais.remuneracao),
                               AnexoLayout::texto(totais.limite),
                               DisplayFormat::number(totais.percentual, u"0.0000"_s)};
    EXPECT_EQ(printed, testCase.totais);
}

// With no revenue up to 31 January the percentage prints 0,00% at the start of a line, and the
// period starts on 1 January.
TEST_F(Anexo5Test, PrintsTheZeroPercentageWithoutRevenue)
{
    module.dtFim = QDate(2019, 1, 31);
    module.imprimeAnexo5(colunaA, colunaC, 12000);
    const QString texts = fixture.texts();
    EXPECT_TRUE(texts.contains(u"\n0,00%"_s)) << texts.toStdString();
    EXPECT_TRUE(texts.contains(u"Período de 01/01/2019 a 31/01/2019"_s));
}

TEST_F(Anexo5Test, WritesTheAnnexAsPdfAAndXlsx)
{
    // 600000 inhabitants put the months in the 75 % bracket, so the page carries "75% sobre (A)",
    // 7,51 and 1.008,31.
    module.imprimeAnexo5(colunaA, colunaC, 600000);
    const QString folder = TestEnvironment::newFolder();
    QString error;
    ASSERT_TRUE(PdfExporter::write(fixture.pages, houseReportSettings(), folder + u"/anexo5.pdf"_s,
                                   &error))
            << error.toStdString();
    const std::string meta
            = runTool(u"pdfinfo"_s, {u"-meta"_s, folder + u"/anexo5.pdf"_s}).toStdString();
    // pdfaid part 1 with conformance B in the XMP metadata marks the file as PDF/A-1b.
    EXPECT_THAT(meta, testing::HasSubstr("pdfaid:part=\"1\""));
    EXPECT_THAT(meta, testing::HasSubstr("pdfaid:conformance=\"B\""));
    // -layout keeps the columns in place; "-" sends the text to standard output.
    const std::string text
            = runTool(u"pdftotext"_s, {u"-layout"_s, folder + u"/anexo5.pdf"_s, u"-"_s})
                      .toStdString();
    for (const char *expected :
         {"PREFEITURA MUNICIPAL DE SÃO JOÃO DA AÇÃO",
          "ANEXO V - LIMITE DE REMUNERAÇÃO DOS VEREADORES",
          "Período de 01/01/2019 a 31/12/2019",
          "VERIFICAÇÃO DO LIMITE LEGAL CONFORME DISPOSTO NO INCISO VI DO ARTIGO 29 DA CF",
          "75% sobre (A)",
          "[C > B]",
          "13º SUBSÍDIO",
          "7,51",
          "1.008,31",
          "RECEITA DO MUNICÍPIO - BASE DE CÁLCULO DO INCISO VII DO ARTIGO 29 DA CF",
          "RECEITAS CORRENTES E DE CAPITAL",
          "(-) DEDUÇÕES DAS RECEITAS CORRENTES E DE CAPITAL",
          "DEDUÇÕES DA RECEITA",
          "SUBTOTAL",
          "13.500,00",
          "(+) Perda com o FUNDEB",
          "500,00",
          "TOTAL I - RECEITA TOTAL DO MUNICÍPIO",
          "14.000,00",
          "REMUNERAÇÃO DOS VEREADORES",
          "SUBSÍDIOS DE VEREADORES",
          "TOTAL II - CONTAS DE DESPESA",
          "6.760,00",
          "RESTOS A PAGAR NÃO PROCESSADOS",
          "TOTAL III - RESTOS A PAGAR NÃO PROCESSADOS",
          "TOTAL DA REMUNERAÇÃO DOS VEREADORES (II + III)",
          "7.160,00",
          "VERIFICAÇÃO DO LIMITE LEGAL CONFORME DISPOSTO NO INCISO VII DO ARTIGO 29 DA CF",
          "Limite Legal - inciso VII do art. 29 da Constituição Federal (5% s/ Receita Total do "
          "Município)",
          "700,00",
          "Percentual Total da Remuneração de Vereadores sobre a Receita Total do Município",
          "51,14%"})
        EXPECT_THAT(text, testing::HasSubstr(expected));

    ASSERT_TRUE(XlsxExporter::write(fixture.pages, houseReportSettings(),
                                    folder + u"/anexo5.xlsx"_s, &error))
            << error.toStdString();
    // unzip -p prints the first sheet's XML to standard output.
    const std::string sheet = runTool(u"unzip"_s, {u"-p"_s, folder + u"/anexo5.xlsx"_s,
                                                   u"xl/worksheets/sheet1.xml"_s})
                                      .toStdString();
    // Totals are numeric cells without thousands separator or zero decimals: 13.500,00 is stored
    // as 13500.
    for (const char *total : {"<v>13500</v>", "<v>500</v>", "<v>14000</v>", "<v>6760</v>",
                              "<v>400</v>", "<v>7160</v>", "<v>700</v>"})
        EXPECT_THAT(sheet, testing::HasSubstr(total));
}

} // namespace
