/*
 * Checks annex IV as TdmAnexo4 builds it from the anexo4.sql data. The parameterised cases set
 * entity and period on the module, call calculaAnexo4 and compare the rows of cdsAnexo4_Desp and
 * the returned totals as AnexoLayout::texto prints them. The print tests call imprimeAnexo4, whose
 * report reaches fixture.print through the callback given to the module, then look for texts in
 * the pages. They also export those pages as PDF/A and XLSX, which pdfinfo, pdftotext and unzip
 * read back.
 */
#include "AnexoFixture.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "ToolOutput.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/PdfExporter.h"
#include "platform/report/ReportSettings.h"
#include "platform/report/XlsxExporter.h"
#include "reports/AnexoLayout.h"
#include "reports/TdmAnexo4.h"

#include "platform/dataset/Field.h"

#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace {

// The lines of tests/fixtures/anexo4.sql as "code, type, settled amount" and the totals, all
// worked out by hand from the script's comments.
struct Anexo4Case
{
    // Printed by PrintTo and used as the test's name suffix, so it has to stay a valid identifier
    // of letters and digits.
    const char *name;
    // Empty means every entity; "2" limits the expenses to entity 2 alone.
    QString entidade;
    // A null start means 1 January, as the EndDateOnly case shows; with both dates null the period
    // is the whole year.
    QDate dtIni;
    QDate dtFim;
    // Each entry is "CATEC TIPO VALORLIQ" in the dataset's row order; in every case the four
    // amounts add up to total I, e.g. 500 + 500 + 0 - 100 = 900 for entity 2.
    QStringList linhas;
    QString totalI;
    QString totalII;
    QString excesso;
};

// Gives googletest the case's name to print instead of a byte dump of the struct.
void PrintTo(const Anexo4Case &testCase, std::ostream *os)
{
    *os << testCase.name;
}

class Anexo4Test : public testing::TestWithParam<Anexo4Case>
{
protected:
    // fixture is declared before module, so it is built first and its dm exists when module
    // receives it; the lambda sends each printed report to fixture.print, where the print tests
    // find the pages.
    Anexo4Test()
        : fixture(FiscalDatabases::PreviousYear::Absent, {u"basic.sql"_s, u"anexo4.sql"_s})
        , module(fixture.dm, [this](Report &report) { fixture.print(report); })
    { }

    QStringList linhas()
    {
        QStringList lines;
        ClientDataSet &rows = module.cdsAnexo4_Desp;
        // Walks from the first row to Eof, leaving the cursor past the last row.
        for (rows.First(); !rows.Eof(); rows.Next())
            lines << rows.FieldByName(u"CATEC").AsString() + u' '
                             + rows.FieldByName(u"TIPO").AsString() + u' '
                             + AnexoLayout::texto(rows.FieldByName(u"VALORLIQ").AsDecimal());
        return lines;
    }

    AnexoFixture fixture;
    TdmAnexo4 module;
};

const QStringList todoAno {u"4.0.00.00.00.01 Despesas de Capital 2.100,00"_s,
                           u"4.0.00.00.00.02 Despesas de Capital 2.100,00"_s,
                           u"4.5.90.66.01.01 Deduções -300,00"_s,
                           u"4.5.90.66.02.01 Deduções -100,00"_s};

// The last argument turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
        Periodos, Anexo4Test,
        testing::Values(
                // Both dates empty: the whole year. Each capital line carries the whole
                // category-4 total (the earlier-year payable by its former classification, not
                // the extra-budgetary line), so total I counts it twice.
                Anexo4Case {"EveryEntityWholeYear",
                            {},
                            {},
                            {},
                            todoAno,
                            u"3.800,00"_s,
                            u"2.500,00"_s,
                            u"0,00"_s},
                // Entity 2 takes in only its own expenses; the revenue stays the municipality's.
                Anexo4Case {"Entity2WholeYear",
                            u"2"_s,
                            {},
                            {},
                            {u"4.0.00.00.00.01 Despesas de Capital 500,00"_s,
                             u"4.0.00.00.00.02 Despesas de Capital 500,00"_s,
                             u"4.5.90.66.01.01 Deduções 0,00"_s,
                             u"4.5.90.66.02.01 Deduções -100,00"_s},
                            u"900,00"_s,
                            u"2.500,00"_s,
                            u"1.600,00"_s},
                // The July settlement and the September revenue fall outside the half-year.
                Anexo4Case {"Entity1FirstHalf",
                            u"1"_s,
                            QDate(2019, 1, 1),
                            QDate(2019, 6, 30),
                            {u"4.0.00.00.00.01 Despesas de Capital 1.300,00"_s,
                             u"4.0.00.00.00.02 Despesas de Capital 1.300,00"_s,
                             u"4.5.90.66.01.01 Deduções -300,00"_s,
                             u"4.5.90.66.02.01 Deduções 0,00"_s},
                            u"2.300,00"_s,
                            u"1.500,00"_s,
                            u"0,00"_s},
                // Only an end date: the start is 1 January.
                Anexo4Case {"EndDateOnly",
                            {},
                            {},
                            QDate(2019, 3, 31),
                            {u"4.0.00.00.00.01 Despesas de Capital 1.000,00"_s,
                             u"4.0.00.00.00.02 Despesas de Capital 1.000,00"_s,
                             u"4.5.90.66.01.01 Deduções 0,00"_s,
                             u"4.5.90.66.02.01 Deduções 0,00"_s},
                            u"2.000,00"_s,
                            u"1.500,00"_s,
                            u"0,00"_s}),
        [](const testing::TestParamInfo<Anexo4Case> &info) { return info.param.name; });

TEST_P(Anexo4Test, ListsTheLinesAndTotals)
{
    const Anexo4Case &testCase = GetParam();
    // The filters are set before calculaAnexo4, whose results depend on them.
    module.entidade = testCase.entidade;
    module.dtIni = testCase.dtIni;
    module.dtFim = testCase.dtFim;
    const TotaisAnexo4 totais = module.calculaAnexo4();
    EXPECT_EQ(linhas(), testCase.linhas);
    EXPECT_EQ(AnexoLayout::texto(totais.totalI), testCase.totalI);
    EXPECT_EQ(AnexoLayout::texto(totais.totalII), testCase.totalII);
    EXPECT_EQ(AnexoLayout::texto(totais.excesso), testCase.excesso);
    EXPECT_EQ(module.totalDespCapital, totais.totalI);
}

// A fixture of its own, so these tests run once each under TEST_F instead of once per parameter,
// with the same constructor.
class Anexo4PrintTest : public Anexo4Test
{ };

// With no entity set the header takes the client's name, address and CNPJ, and with no dates the
// period spans the whole of 2019.
TEST_F(Anexo4PrintTest, PrintsTheClientHeaderWithoutAnEntity)
{
    module.imprimeAnexo4();
    const QString texts = fixture.texts();
    for (const QString &expected :
         {u"PREFEITURA MUNICIPAL DE SÃO JOÃO DA AÇÃO"_s, u"RUA DAS CONCEIÇÕES, 100"_s,
          u"CNPJ: 87.612.826/0001-90"_s, TdmAnexo4::titulo, u"Período de 01/01/2019 a 31/12/2019"_s,
          u"TOTAL DAS DESPESAS DE CAPITAL"_s})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
}

// Entity 2's header and lines; subtotals per type, totals I and II and a positive excess.
TEST_F(Anexo4PrintTest, WritesTheEntitysAnnexAsPdfAAndXlsx)
{
    // The entity and its header fields are set by hand; the header shows these instead of the
    // client's.
    module.entidade = u"2"_s;
    module.nomeEnt = u"CÂMARA MUNICIPAL DE VEREADORES"_s;
    module.cgcEnt = u"01.612.826/0001-10"_s;
    module.enderecoEnt = u"PRAÇA DA MATRIZ, 10"_s;
    module.imprimeAnexo4();

    const QString folder = TestEnvironment::newFolder();
    QString error;
    // write returns false and fills error on failure, which the assertion then prints.
    ASSERT_TRUE(PdfExporter::write(fixture.pages, houseReportSettings(), folder + u"/anexo4.pdf"_s,
                                   &error))
            << error.toStdString();
    const std::string meta
            = runTool(u"pdfinfo"_s, {u"-meta"_s, folder + u"/anexo4.pdf"_s}).toStdString();
    // pdfaid part 1 with conformance B in the XMP metadata marks the file as PDF/A-1b.
    EXPECT_THAT(meta, testing::HasSubstr("pdfaid:part=\"1\""));
    EXPECT_THAT(meta, testing::HasSubstr("pdfaid:conformance=\"B\""));
    // -layout keeps the columns in place, so each label and amount stays on its line; "-" sends
    // the text to standard output.
    const std::string text
            = runTool(u"pdftotext"_s, {u"-layout"_s, folder + u"/anexo4.pdf"_s, u"-"_s})
                      .toStdString();
    for (const char *expected :
         {"CÂMARA MUNICIPAL DE VEREADORES",
          "PRAÇA DA MATRIZ, 10",
          "CNPJ: 01.612.826/0001-10",
          "ANEXO IV - RECEITAS DE OPERAÇÕES DE CRÉDITO E DESPESAS DE CAPITAL",
          "Período de 01/01/2019 a 31/12/2019",
          "Natureza",
          "Descrição",
          "Valor Liquidado",
          "Despesas de Capital",
          "INVESTIMENTOS",
          "Deduções",
          "FINANCIAMENTOS CONCEDIDOS",
          "1.000,00",
          "-100,00",
          "TOTAL I",
          "900,00",
          "RECEITA DE OPERAÇÕES DE CRÉDITO",
          "Código da Receita",
          "FINANCIAMENTO DE INVESTIMENTOS",
          "TOTAL II",
          "2.500,00",
          "Operações de Crédito que excederam as despesas de capital",
          "1.600,00"})
        EXPECT_THAT(text, testing::HasSubstr(expected));

    ASSERT_TRUE(XlsxExporter::write(fixture.pages, houseReportSettings(),
                                    folder + u"/anexo4.xlsx"_s, &error))
            << error.toStdString();
    // unzip -p prints one member of the archive to standard output, here the first sheet's XML.
    const std::string sheet = runTool(u"unzip"_s, {u"-p"_s, folder + u"/anexo4.xlsx"_s,
                                                   u"xl/worksheets/sheet1.xml"_s})
                                      .toStdString();
    // Amounts are numeric cells written without thousands separator or zero decimals, so 2.500,00
    // appears as 2500.
    for (const char *total :
         {"<v>900</v>", "<v>2500</v>", "<v>1600</v>", "<v>1000</v>", "<v>-100</v>"})
        EXPECT_THAT(sheet, testing::HasSubstr(total));
}

} // namespace
