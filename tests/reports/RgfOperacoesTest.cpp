/*
 * Checks annexes VI and VII at the data level, on the fixture's base data plus rgf_operacoes.sql.
 * It covers the rows each dataset holds (read through rows as pipe-joined text), the totals the
 * module computes and the texts of the laid-out report. Some tests first change the data with SQL
 * to add other operations, a dotted revenue code, a later open year or fewer payables, and then
 * open a module for a branch. The last test exports both reports and inspects the files with
 * pdfinfo, pdftotext and unzip.
 */
#include "RgfFixture.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "ToolOutput.h"
#include "platform/dataset/Field.h"
#include "platform/report/PdfExporter.h"
#include "platform/report/Report.h"
#include "platform/report/TextWrapper.h"
#include "platform/report/XlsxExporter.h"
#include "reports/TdmRGF_OperCredito.h"
#include "reports/TdmRGF_Restos.h"

#include <QDate>
#include <QProcess>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Turns a plain literal such as "1500" into the Decimal the totals are compared with.
Decimal reais(const char *text)
{
    return *Decimal::fromString(QString::fromLatin1(text));
}

// Each row as "field|field|...", the fields as the dataset gives them as text.
QStringList rows(ClientDataSet &dataSet, const QStringList &fields)
{
    // Walks the dataset from its first row to Eof, leaving the cursor past the last row; each
    // value is trimmed, so a padded field still compares as, say, 1200,00.
    QStringList all;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        QStringList values;
        for (const QString &field : fields)
            values << dataSet.FieldByName(field).AsString().trimmed();
        all << values.join(u'|');
    }
    return all;
}

class Operacoes : public RgfFixture
{
protected:
    Operacoes()
        : RgfFixture({u"rgf_operacoes.sql"_s})
    { }
};

// ---- Annex VI ----

const QStringList camposOperCred {u"GRUPO"_s, u"TIPO"_s,       u"NOMEGRUPO"_s, u"CODRE"_s,
                                  u"NOMRE"_s, u"NOMEGRUPO1"_s, u"TOTALREC"_s};

// Internal 1.200,00 - 100,00 (deducted revenue, sign turned) - 100,00 (deduction) = 1.000,00;
// external 600,00 - 50,00 - 50,00 = 500,00; postings of 2018 and 2020, the council's and the
// extra-budget line stay out. II: ARO 150,00 + contract 50,00; III = 1.000 + 500 + 200.
TEST_F(Operacoes, TheExecutivesCreditOperationsAndTotals)
{
    TdmRGF_OperCredito anexo(dm);
    std::optional<PageModel> model;
    // The callback lays the report out while imprimir holds it and keeps the model for the text
    // checks below.
    anexo.imprimir(0, [&model](Report &report) { model = layout(report); });
    EXPECT_EQ(
            rows(anexo.cdsOperCred, camposOperCred),
            QStringList({
                    u"1|1|INTERNAS|2119000101|FINANCIAMENTO INTERNO A|OPERAÇÕES DE CRÉDITO INTERNAS|1200,00"_s,
                    u"1|2|INTERNAS|2118015101|(-) CONTRATO INTERNO B|OPERAÇÕES DE CRÉDITO INTERNAS|-100,00"_s,
                    u"1|3|INTERNAS|92119000101|DEDUÇÃO DO FINANCIAMENTO INTERNO|OPERAÇÕES DE CRÉDITO INTERNAS|-100,00"_s,
                    u"2|1|EXTERNAS|2129000101|FINANCIAMENTO EXTERNO A|OPERAÇÕES DE CRÉDITO EXTERNAS|600,00"_s,
                    u"2|2|EXTERNAS|2128015101|(-) CONTRATO EXTERNO B|OPERAÇÕES DE CRÉDITO EXTERNAS|-50,00"_s,
                    u"2|3|EXTERNAS|92129000101|DEDUÇÃO DO FINANCIAMENTO EXTERNO|OPERAÇÕES DE CRÉDITO EXTERNAS|-50,00"_s,
            }));
    // The ARO account 212110205010 and a contract account, which together make II, 200,00.
    EXPECT_EQ(rows(anexo.cdsPatri, {u"BALCO"_s, u"VALOR"_s}),
              QStringList({u"212110205010|150,00"_s, u"853610100|50,00"_s}));
    const TdmRGF_OperCredito::Totais &totais = anexo.totais();
    EXPECT_EQ(totais.totalOperCred, reais("1500"));
    EXPECT_EQ(totais.totalContasPatrim, reais("200"));
    // The limit matches operations plus II: 1.500,00 + 200,00 = 1.700,00.
    EXPECT_EQ(totais.limite(), reais("1700"));
    EXPECT_EQ(totais.totalARO, reais("150"));
    EXPECT_EQ(totais.totalPatriOutros, Decimal());
    EXPECT_EQ(totais.totalOperCredOutros, Decimal());
    // With no other-operation rows, both parts and their sum are zero.
    EXPECT_EQ(totais.outrasOperacoes(), Decimal());

    ASSERT_TRUE(model.has_value());
    const QStringList printed = texts(*model);
    EXPECT_TRUE(printed.contains(u"ANEXO VI - DEMONSTRATIVO DAS OPERAÇÕES DE CRÉDITO"_s));
    EXPECT_TRUE(printed.contains(u"PREFEITURA MUNICIPAL DE SÃO JOÃO DA AÇÃO"_s));
    EXPECT_EQ(printed.count(u"I - TOTAL DAS CONTAS DE RECEITA"_s), 2);
    EXPECT_EQ(printed.count(u"1.000,00"_s), 1);
    EXPECT_EQ(printed.count(u"500,00"_s), 1);
    EXPECT_EQ(printed.count(u"1.700,00"_s), 1);
    // contains and count match whole texts, so 1.700,00 does not count as 700,00.
    EXPECT_FALSE(printed.contains(u"700,00"_s));
    // II in its summary; the ARO account's line and IV.
    EXPECT_EQ(printed.count(u"200,00"_s), 1);
    EXPECT_EQ(printed.count(u"150,00"_s), 2);
    EXPECT_TRUE(printed.contains(u"92119000101"_s));
    EXPECT_TRUE(printed.contains(u"(-) CONTRATO EXTERNO B"_s));
    EXPECT_TRUE(printed.contains(u"OUTRAS OPERAÇÕES QUE INTEGRAM A DÍVIDA CONSOLIDADA"_s));
    // V, VI and VII without other-operation accounts.
    EXPECT_EQ(printed.count(u"0,00"_s), 3);
}

TEST_F(Operacoes, ASecondRenderingShowsTheSameTotals)
{
    TdmRGF_OperCredito anexo(dm);
    anexo.abre(RgfRamo::Executivo);
    // Laying the same report out twice must not add to its totals: both passes print the same
    // texts, and the ARO total stays 150,00.
    const QStringList primeira = texts(layout(anexo.Relatorio()));
    const QStringList segunda = texts(layout(anexo.Relatorio()));
    EXPECT_EQ(primeira, segunda);
    EXPECT_EQ(anexo.totais().totalARO, reais("150"));
}

TEST_F(Operacoes, TheCouncilsCreditOperations)
{
    TdmRGF_OperCredito anexo(dm);
    anexo.abre(RgfRamo::Legislativo);
    EXPECT_EQ(rows(anexo.cdsOperCred, {u"CODRE"_s, u"TOTALREC"_s}),
              QStringList({u"2119000101|300,00"_s}));
    EXPECT_EQ(anexo.totais().limite(), reais("370"));
    EXPECT_EQ(anexo.totais().totalARO, Decimal());
    const QStringList printed = texts(layout(anexo.Relatorio()));
    EXPECT_TRUE(printed.contains(u"CÂMARA MUNICIPAL DE VEREADORES"_s));
    EXPECT_TRUE(printed.contains(u"370,00"_s));
}

// Other operations: revenue under 2118016 (listed among the other operations and, with its
// sign turned, among the deducted internal revenue) and a balance-sheet account 8933101.
TEST_F(Operacoes, OtherOperationsMakeUpVAndVI)
{
    // Adds the revenue accounts 2118016000 and 2118016101, ficha 109 tying the latter to company
    // 1, a 40,00 receipt in 2019, and account 893310101 with a 25,00 credit.
    for (const QString &sql :
         {u"INSERT INTO RECTAB (CODRE, NOMRE, TIPO, CODRENUMERO, N3) VALUES ('2118016000', "
          "'OUTRAS', 'S', '2118016000', '2110000000')"_s,
          u"INSERT INTO RECTAB (CODRE, NOMRE, TIPO, CODRE_ORIGEM) VALUES ('2118016101', "
          "'PARCELAMENTO', 'A', '2118016000')"_s,
          u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (109, 1, '2118016101', 'N')"_s,
          u"INSERT INTO RECEIT (FICHA, DTREC, DTLAN, VAREC) VALUES (109, '2019-08-01', "
          "'2019-08-01', 40.00)"_s,
          u"INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('893310101', 'OUTRAS DÍVIDAS', "
          "'A')"_s,
          u"INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, CREDI, DEBIT) VALUES (1, '893310101', "
          "'2019-09-01', 25.00, 0)"_s})
        databases.current().run(sql);
    TdmRGF_OperCredito anexo(dm);
    anexo.abre(RgfRamo::Executivo);
    EXPECT_EQ(rows(anexo.cdsOperCredOutros, {u"GRUPO"_s, u"TIPO"_s, u"CODRE"_s, u"TOTALREC"_s}),
              QStringList({u"1|1|2118016101|40,00"_s}));
    // The 40,00 counts against internal revenue with its sign turned: 1.500,00 - 40,00 = 1.460,00.
    EXPECT_EQ(anexo.totais().totalOperCred, reais("1460"));
    EXPECT_EQ(anexo.totais().totalPatriOutros, reais("25"));
    EXPECT_EQ(anexo.totais().totalOperCredOutros, reais("40"));
    // The other operations together: 25,00 + 40,00 = 65,00.
    EXPECT_EQ(anexo.totais().outrasOperacoes(), reais("65"));
    const QStringList printed = texts(layout(anexo.Relatorio()));
    EXPECT_TRUE(printed.contains(u"65,00"_s));
    EXPECT_TRUE(printed.contains(u"(-) PARCELAMENTO"_s));
}

// A dotted revenue code, with the "9" of a deduction before it, fits its column: it ends before
// the description begins.
TEST_F(Operacoes, ADottedRevenueCodeFitsItsColumn)
{
    // The deduction line prints the dotted code with a 9 in front, and that is the text looked up
    // below.
    const QString codigo = u"92119.00.0.1.00.00.00.00"_s;
    for (const QString &sql :
         {u"INSERT INTO RECTAB (CODRE, NOMRE, TIPO, CODRE_ORIGEM) VALUES "
          "('2119.00.0.1.00.00.00.00', 'FINANCIAMENTO INTERNO A', 'A', '2119000000')"_s,
          u"UPDATE RECDIS SET CODRE = '2119.00.0.1.00.00.00.00' WHERE FICHA = 101"_s})
        databases.current().run(sql);
    TdmRGF_OperCredito anexo(dm);
    anexo.abre(RgfRamo::Executivo);

    const PageModel model = layout(anexo.Relatorio());

    // Only the first page is searched; both texts are expected there.
    const QList<PageText> &textos = model.pages.first().texts;
    const auto codigoImpresso = std::find_if(textos.cbegin(), textos.cend(),
                                             [&](const PageText &t) { return t.text == codigo; });
    ASSERT_NE(codigoImpresso, textos.cend());
    const auto descricao = std::find_if(textos.cbegin(), textos.cend(), [&](const PageText &t) {
        return t.text == u"DEDUÇÃO DO FINANCIAMENTO INTERNO"_s;
    });
    ASSERT_NE(descricao, textos.cend());
    // The code's measured width in its own font, added to its left edge, must end inside its
    // rectangle, so the whole code fits its cell.
    EXPECT_LT(codigoImpresso->rectMm.left() + TextWrapper::widthMm(codigo, codigoImpresso->font),
              codigoImpresso->rectMm.right());
    EXPECT_LE(codigoImpresso->rectMm.right(), descricao->rectMm.left());
}

TEST(ContaARO, IgnoresTheDotsOfTheCode)
{
    // Without dots, 2121.1.02.05.01 reads 21211020501, the start of the ARO account 212110205010
    // that is also accepted; 2121.1.02.06 and 853610100 are rejected.
    EXPECT_TRUE(TdmRGF_OperCredito::contaARO(u"2121.1.02.05.01"_s));
    EXPECT_TRUE(TdmRGF_OperCredito::contaARO(u"212110205010"_s));
    EXPECT_FALSE(TdmRGF_OperCredito::contaARO(u"2121.1.02.06"_s));
    EXPECT_FALSE(TdmRGF_OperCredito::contaARO(u"853610100"_s));
}

// ---- Annex VII ----

const QStringList camposRestos {u"GRUPO"_s, u"FONCODIGO"_s, u"EXERCICIO_ANT"_s, u"EXERCICIO_ATU"_s,
                                u"TOTAL"_s};

// Processed: resource 0001 carried 120,00 and current 100,00 ("N") + 100,00 (unmarked) =
// 200,00; the 3211 extra-budget line under 0002; the other extra-budget line and the payable of
// 2020 stay out. Not processed: 30,00 of 0001 and the commitment's own resource 0099 (its line's
// 0040 has no processed amount, so no line in the first group).
TEST_F(Operacoes, TheExecutivesUnpaidCommitments)
{
    TdmRGF_Restos anexo(dm);
    std::optional<PageModel> model;
    anexo.imprimir(0, [&model](Report &report) { model = layout(report); });
    EXPECT_EQ(rows(anexo.cdsRepasse, {u"GRUPO"_s, u"BALCO"_s, u"VALOR"_s}),
              QStringList({u"1|211429901020|300,00"_s, u"2|211429901010|250,00"_s,
                           u"2|211429901011|0,00"_s}));
    // For 0001, group 1 totals 320,00 = 120,00 + 200,00; group 2 holds the 30,00 of 0001 and the
    // 75,00 of 0099.
    EXPECT_EQ(rows(anexo.cdsRestos, camposRestos),
              QStringList({u"1|0001|120,00|200,00|320,00"_s, u"1|0002|0,00|10,00|10,00"_s,
                           u"2|0001|0,00|30,00|30,00"_s, u"2|0099|0,00|75,00|75,00"_s}));
    // Only 0001 and 0040 appear; the commitments' 0099 has no availability row.
    EXPECT_EQ(rows(anexo.cdsDisp, {u"FONCODIGO"_s, u"TOTAL"_s}),
              QStringList({u"0001|1850,50"_s, u"0040|-1234,56"_s}));
    ASSERT_TRUE(model.has_value());
    const QStringList printed = texts(*model);
    // 330,00 matches group 1's total (320,00 + 10,00), 210,00 its current year (200,00 + 10,00),
    // 105,00 group 2's total (30,00 + 75,00), and 615,94 the availability, 1.850,50 - 1.234,56.
    for (const QString &expected :
         {u"ANEXO VII - DEMONSTRATIVO DOS RESTOS A PAGAR"_s,
          u"PREFEITURA MUNICIPAL DE SÃO JOÃO DA AÇÃO"_s,
          u"OBRIGAÇÕES DE REPASSE AO RPPS - EXERCÍCIO ANTERIOR"_s,
          u"OBRIGAÇÕES DE REPASSE AO RPPS - EXERCÍCIO ATUAL"_s, u"RESTOS A PAGAR PROCESSADOS"_s,
          u"RESTOS A PAGAR NÃO PROCESSADOS"_s, u"DISPONIBILIDADE"_s, u"330,00"_s, u"210,00"_s,
          u"105,00"_s, u"615,94"_s})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString();
    // The account without movements, the previous-year cells of 0002 and of the second group's
    // two lines, and that group's previous-year total.
    EXPECT_EQ(printed.count(u"0,00"_s), 5);
    // 0099 is printed once, as the second group's line, since the availability lists no 0099.
    EXPECT_EQ(printed.count(u"0099"_s), 1);
}

TEST_F(Operacoes, TheCouncilsTransferAccountsAreListedWithoutMovements)
{
    TdmRGF_Restos anexo(dm);
    anexo.abre(RgfRamo::Legislativo);
    // The council's three transfer accounts are all listed, two of them at 0,00.
    EXPECT_EQ(
            rows(anexo.cdsRepasse, {u"BALCO"_s, u"VALOR"_s}),
            QStringList({u"211429901020|0,00"_s, u"211429901010|90,00"_s, u"211429901011|0,00"_s}));
    EXPECT_EQ(rows(anexo.cdsRestos, camposRestos), QStringList({u"1|0001|0,00|60,00|60,00"_s}));
    EXPECT_EQ(rows(anexo.cdsDisp, {u"FONCODIGO"_s, u"TOTAL"_s}), QStringList({u"0001|650,00"_s}));
}

// Two groups of one resource with equal sums, unmarked and "N": both count.
TEST_F(Operacoes, EqualGroupsOfOneResourceAddUp)
{
    // With payables 301 and 305 gone, 0001 keeps its 200,00 of the current year, made of two equal
    // groups, and has nothing carried from before.
    databases.current().run(u"DELETE FROM EMPENHO_APAGAR WHERE PKEMP IN (301, 305)"_s);
    TdmRGF_Restos anexo(dm);
    anexo.abre(RgfRamo::Executivo);
    EXPECT_EQ(rows(anexo.cdsRestos, camposRestos).first(), u"1|0001|0,00|200,00|200,00"_s);
}

// The cut-off is 31 December of the open year: in 2024 the payables dated 2020 and 2024 count.
TEST_F(Operacoes, TheCutOffIsTheEndOfTheOpenYear)
{
    // Moves the open year to 2024; one payable lands on the cut-off date and one on the day after.
    databases.current().run(u"UPDATE CADCLI SET MEXER = '2024'"_s);
    databases.current().run(u"INSERT INTO EMPENHO_APAGAR (PKEMP, DATA, PROCESSADO, NPROCESSADO) "
                            "VALUES (303, '2024-12-31', 40.00, 0)"_s);
    databases.current().run(u"INSERT INTO EMPENHO_APAGAR (PKEMP, DATA, PROCESSADO, NPROCESSADO) "
                            "VALUES (303, '2025-01-01', 1000.00, 0)"_s);
    dm.qrCliente.Close();
    EXPECT_EQ(TdmRGF_Restos::corte(dm), QDate(2024, 12, 31));
    TdmRGF_Restos anexo(dm);
    anexo.abre(RgfRamo::Executivo);
    // 740,00 is the earlier 200,00 plus the 40,00 dated 31 December 2024 plus the 2020 payable's
    // 500,00; the 1.000,00 of 1 January 2025 is past the cut-off; 860,00 = 120,00 + 740,00.
    EXPECT_EQ(rows(anexo.cdsRestos, camposRestos).first(), u"1|0001|120,00|740,00|860,00"_s);
}

// ---- Files ----

TEST_F(Operacoes, BothAnnexesWritePdfAAndASpreadsheetWithNumbers)
{
    TdmRGF_OperCredito operacoes(dm);
    operacoes.abre(RgfRamo::Executivo);
    TdmRGF_Restos restos(dm);
    restos.abre(RgfRamo::Executivo);
    // Each report comes with the texts pdftotext must find and the numbers the sheet must hold as
    // cell values; dots are escaped because the numbers are regular expressions.
    struct Arquivo
    {
        Report *report;
        std::vector<const char *> textos;
        std::vector<const char *> numeros;
    };
    const Arquivo arquivos[]
            = {{&operacoes.Relatorio(),
                {"ANEXO VI - DEMONSTRATIVO DAS OPERAÇÕES DE CRÉDITO", "III - TOTAL DAS OPERAÇÕES",
                 "LIMITE (I", "+ II)", "1.700,00", "VII - OUTRAS OPERAÇÕES"},
                {"1700", "150", "-100"}},
               {&restos.Relatorio(),
                {"ANEXO VII - DEMONSTRATIVO DOS RESTOS A PAGAR", "DISPONIBILIDADE", "330,00",
                 "615,94"},
                {"330", "615\\.94", "-1234\\.56"}}};
    for (const Arquivo &arquivo : arquivos) {
        const PageModel model = layout(*arquivo.report);
        const QString folder = TestEnvironment::newFolder();
        QString error;
        ASSERT_TRUE(PdfExporter::write(model, arquivo.report->settings(), folder + u"/anexo.pdf"_s,
                                       &error))
                << error.toStdString();
        const std::string meta
                = runTool(u"pdfinfo"_s, {u"-meta"_s, folder + u"/anexo.pdf"_s}).toStdString();
        // The XMP metadata must declare PDF/A part 1, conformance level B.
        EXPECT_THAT(meta, testing::HasSubstr("pdfaid:part=\"1\""));
        EXPECT_THAT(meta, testing::HasSubstr("pdfaid:conformance=\"B\""));
        // -layout keeps the page's columns in the text, and "-" sends it to standard output.
        const std::string text
                = runTool(u"pdftotext"_s, {u"-layout"_s, folder + u"/anexo.pdf"_s, u"-"_s})
                          .toStdString();
        for (const char *expected : arquivo.textos)
            EXPECT_THAT(text, testing::HasSubstr(expected));
        ASSERT_TRUE(XlsxExporter::write(model, arquivo.report->settings(),
                                        folder + u"/anexo.xlsx"_s, &error))
                << error.toStdString();
        // Prints the first worksheet's XML straight from the xlsx archive to standard output.
        const std::string sheet = runTool(u"unzip"_s, {u"-p"_s, folder + u"/anexo.xlsx"_s,
                                                       u"xl/worksheets/sheet1.xml"_s})
                                          .toStdString();
        for (const char *number : arquivo.numeros)
            EXPECT_THAT(sheet, testing::ContainsRegex(std::string("<v>") + number + "(0*1)?</v>"));
    }
}

} // namespace
