/*
 * Tests three RGF annex modules on the RgfFixture data: cash per branch, consolidated debt with
 * its totals and period end months, and guarantees with counter-guarantees. Each test checks the
 * rows of the module's datasets and the texts of the laid-out page. A last parameterized suite
 * writes each annex to PDF and XLSX and inspects the files through pdfinfo, pdftotext and unzip.
 * Modules that are built for a file are kept alive by Impresso for as long as their report is
 * used.
 */
#include "RgfFixture.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "ToolOutput.h"
#include "platform/dataset/Field.h"
#include "platform/report/PdfExporter.h"
#include "platform/report/Report.h"
#include "platform/report/XlsxExporter.h"
#include "reports/TDMRGF_DividaConsolidada.h"
#include "reports/TDM_RGF_DispCaixa.h"
#include "reports/TdmRGF_Garantia.h"

#include <QProcess>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Dereferences the optional without a check, so only well-formed literals may be passed.
Decimal reais(const char *text)
{
    return *Decimal::fromString(QString::fromLatin1(text));
}

// Each row as "field|field|amount", the fields as the dataset gives them as text.
QStringList rows(ClientDataSet &dataSet, const QStringList &fields)
{
    // Walks from First to Eof, leaving the cursor past the last row; each row becomes, for
    // example, "0001|111110101|1550,50".
    QStringList all;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        QStringList values;
        for (const QString &field : fields)
            values << dataSet.FieldByName(field).AsString().trimmed();
        all << values.join(u'|');
    }
    return all;
}

// ---- Annex III ----

struct CaixaCase
{
    // The expected dataset rows, entity name and printed total of one branch.
    const char *name;
    RgfRamo ramo;
    QStringList linhas;
    const char *entidade;
    const char *total;
};

// Makes googletest name a case by its name instead of dumping its bytes.
void PrintTo(const CaixaCase &c, std::ostream *os)
{
    *os << c.name;
}

class CaixaPorRamo : public RgfFixture, public testing::WithParamInterface<CaixaCase>
{ };

TEST_P(CaixaPorRamo, ListsTheBranchsCashByResourceAndAccount)
{
    const CaixaCase &c = GetParam();
    TDM_RGF_DispCaixa anexo(dm);
    anexo.FTipoEntidade = c.ramo;
    std::optional<PageModel> model;
    // The page model is taken inside the callback, where IMPRIMIR hands over the report.
    anexo.IMPRIMIR([&model](Report &report) { model = layout(report); });
    // The executive's printed total 615,94 is 1550,50 + 300,00 - 1234,56.
    EXPECT_EQ(rows(anexo.CdsDisp, {u"FONCODIGO"_s, u"BALCO_TCE"_s, u"TOTAL"_s}), c.linhas);
    ASSERT_TRUE(model.has_value());
    const QStringList printed = texts(*model);
    EXPECT_TRUE(printed.contains(QString::fromUtf8(c.entidade)))
            << printed.join(u'/').toStdString();
    EXPECT_TRUE(printed.contains(QString::fromUtf8(c.total))) << printed.join(u'/').toStdString();
    EXPECT_TRUE(printed.contains(u"ANEXO III - DEMONSTRATIVO DA DISPONIBILIDADE DE CAIXA"_s));
}

// The executive leaves out its RPPS account 1111106..., the permanent investment, the account
// that nets to zero and the other branches' accounts; the movement without debit counts.
INSTANTIATE_TEST_SUITE_P(
        Ramos, CaixaPorRamo,
        testing::Values(CaixaCase {"Executivo",
                                   RgfRamo::Executivo,
                                   {u"0001|111110101|1550,50"_s, u"0001|114110101|300,00"_s,
                                    u"0040|111110301|-1234,56"_s},
                                   "PREFEITURA MUNICIPAL DE SÃO JOÃO DA AÇÃO",
                                   "615,94"},
                        CaixaCase {"Legislativo",
                                   RgfRamo::Legislativo,
                                   {u"0001|111110101|650,00"_s},
                                   "CÂMARA MUNICIPAL DE VEREADORES",
                                   "650,00"},
                        CaixaCase {"Rpps",
                                   RgfRamo::Rpps,
                                   {u"0050|111110601|2000,00"_s},
                                   "INSTITUTO DE PREVIDÊNCIA MUNICIPAL",
                                   "2.000,00"}),
        [](const testing::TestParamInfo<CaixaCase> &info) { return info.param.name; });

// Uses abre and Relatorio instead of IMPRIMIR. The negative line keeps its minus with the
// thousands dot, and the executive leaves out accounts 111110601 and 111110201.
TEST_F(RgfFixture, TheNegativeCashLinePrintsWithItsMinus)
{
    TDM_RGF_DispCaixa anexo(dm);
    anexo.abre(RgfRamo::Executivo);
    const QStringList printed = texts(layout(anexo.Relatorio()));
    EXPECT_TRUE(printed.contains(u"-1.234,56"_s));
    EXPECT_TRUE(printed.contains(u"1.550,50"_s));
    EXPECT_FALSE(printed.contains(u"111110601"_s));
    EXPECT_FALSE(printed.contains(u"111110201"_s));
}

TEST_F(RgfFixture, ABranchWithoutEntityPrintsNoNameAndNoLine)
{
    // Removes the fixture's entity for the Rpps branch, which leaves that branch with no cash rows
    // and a null name.
    databases.current().run(u"DELETE FROM TABEMPRESA WHERE EMPRESA = 3"_s);
    TDM_RGF_DispCaixa anexo(dm);
    anexo.abre(RgfRamo::Rpps);
    EXPECT_EQ(anexo.CdsDisp.RecordCount(), 0);
    EXPECT_EQ(RgfRamos::nomeEntidade(dm, RgfRamo::Rpps), QString());
}

// ---- Annex IV ----

struct LiquidaCase
{
    // Debt and deductions as inputs, and the expected III total and shortfall, all as decimal
    // text.
    const char *name;
    const char *divida;
    const char *deducoes;
    const char *geral;
    const char *insuficiencia;
};

void PrintTo(const LiquidaCase &c, std::ostream *os)
{
    *os << c.name;
}

class DividaLiquida : public testing::TestWithParam<LiquidaCase>
{ };

TEST_P(DividaLiquida, FollowsTheSignAndSizeOfTheDeductions)
{
    const LiquidaCase &c = GetParam();
    TDMRGF_DividaConsolidada::Totais totais;
    totais.FTotalGrupo1 = reais(c.divida);
    totais.FTotalGrupo2 = reais(c.deducoes);
    // Traced from the cases: with deductions of 4000 against a debt of 10000, III is 6000.
    // Deductions equal to or above the debt give 0. Negative deductions leave III at the debt and
    // move the deductions into the shortfall.
    totais.calculaLiquida();
    EXPECT_EQ(totais.FTotalGeral, reais(c.geral));
    EXPECT_EQ(totais.FTotalInsuf, reais(c.insuficiencia));
}

INSTANTIATE_TEST_SUITE_P(
        Regras, DividaLiquida,
        testing::Values(
                // Negative deductions: III is the debt whatever its sign, the shortfall is II.
                LiquidaCase {"NegativeCash", "10000.00", "-2000.00", "10000.00", "-2000.00"},
                LiquidaCase {"NegativeCashAndDebt", "-5.00", "-2000.00", "-5.00", "-2000.00"},
                LiquidaCase {"NoCash", "10000.00", "0.00", "10000.00", "0"},
                LiquidaCase {"CashBelowDebt", "10000.00", "4000.00", "6000.00", "0"},
                LiquidaCase {"CashEqualsDebt", "10000.00", "10000.00", "0", "0"},
                LiquidaCase {"CashAboveDebt", "10000.00", "12000.00", "0", "0"}),
        [](const testing::TestParamInfo<LiquidaCase> &info) { return info.param.name; });

// Four-month periods end at months 4, 8 and 12, and half-years at 6 and 12.
TEST(MesLimite, EndsTheChosenPeriod)
{
    EXPECT_EQ(TDMRGF_DividaConsolidada::mesLimite(u"N"_s, u"1"_s), 4);
    EXPECT_EQ(TDMRGF_DividaConsolidada::mesLimite(u"N"_s, u"2"_s), 8);
    EXPECT_EQ(TDMRGF_DividaConsolidada::mesLimite(u"N"_s, u"3"_s), 12);
    EXPECT_EQ(TDMRGF_DividaConsolidada::mesLimite(u"S"_s, u"1"_s), 6);
    EXPECT_EQ(TDMRGF_DividaConsolidada::mesLimite(u"S"_s, u"2"_s), 12);
}

class DividaConsolidada : public RgfFixture
{
protected:
    // Sets the reporting kind and period before printing. The result is empty if the print
    // callback never ran.
    QStringList imprime(const QString &semestre, const QString &combo)
    {
        anexo.Semestre = semestre;
        anexo.Combo = combo;
        std::optional<PageModel> model;
        anexo.Imprimir([&model](Report &report) { model = layout(report); });
        return model ? texts(*model) : QStringList();
    }

    // Built from dm in the RgfFixture base, which is constructed before this member.
    TDMRGF_DividaConsolidada anexo {dm};
};

// The first four months: May's debt and the council's stay out; the cash without credit side
// counts; the asset that nets to zero is not listed. Each block's total heads and closes it.
TEST_F(DividaConsolidada, TheFirstFourMonthPeriod)
{
    // III is 10000 - 4000 = 6000. Both block totals appear three times, as header, line and
    // footer.
    const QStringList printed = imprime(u"N"_s, u"1"_s);
    EXPECT_EQ(rows(anexo.CdsDiv, {u"QUADRO"_s, u"BALCO"_s, u"SALDO"_s}),
              QStringList({u"1|212110101|10000,00"_s, u"2|111110101|4000,00"_s,
                           u"3|218810401|250,00"_s}));
    EXPECT_EQ(anexo.totais().FTotalGeral, reais("6000"));
    EXPECT_EQ(printed.count(u"10.000,00"_s), 3);
    EXPECT_EQ(printed.count(u"4.000,00"_s), 3);
    EXPECT_EQ(printed.count(u"TOTAL III = I - II"_s), 1);
    EXPECT_EQ(printed.count(u"6.000,00"_s), 1);
    EXPECT_FALSE(printed.contains(u"Insuficiência Financeira:"_s));
    EXPECT_TRUE(printed.contains(u"I - Dívida Consolidada ou Fundada"_s));
    EXPECT_TRUE(
            printed.contains(u"IV - Outras Obrigações Não Integrantes da Dívida Consolidada"_s));
    EXPECT_TRUE(printed.contains(u"PREFEITURA MUNICIPAL DE SÃO JOÃO DA AÇÃO"_s));
}

TEST_F(DividaConsolidada, TheFirstHalfYearTakesMay)
{
    // The half-year includes May's 5000, so the debt is 15000 and III is 15000 - 4000 = 11000.
    const QStringList printed = imprime(u"S"_s, u"1"_s);
    EXPECT_EQ(anexo.totais().FTotalGrupo1, reais("15000"));
    EXPECT_EQ(anexo.totais().FTotalGeral, reais("11000"));
    EXPECT_TRUE(printed.contains(u"11.000,00"_s));
}

TEST_F(DividaConsolidada, WithoutCashLinesTheNetDebtPrintsOnlyInTheSummary)
{
    // With no cash line, block II is not printed and III equals the full debt of period 3.
    databases.current().run(u"DELETE FROM CONDIA_TCE WHERE BALCO = '111110101'"_s);
    const QStringList printed = imprime(u"N"_s, u"3"_s);
    EXPECT_EQ(printed.count(u"TOTAL III = I - II"_s), 1);
    EXPECT_FALSE(printed.contains(u"II - Disponibilidade de Caixa"_s));
    // Block 1 (header, line, footer) and III.
    EXPECT_EQ(printed.count(u"15.000,00"_s), 4);
}

TEST_F(DividaConsolidada, AShortfallWithoutOtherObligationsPrintsInTheSummary)
{
    // The 6000 credit turns the cash into 4000 - 6000 = -2000, and deleting 218810401 removes the
    // only other obligation.
    databases.current().run(u"INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, CREDI, DEBIT) "
                            "VALUES (1, '111110201', '2019-02-01', 6000.00, 0)"_s);
    databases.current().run(u"DELETE FROM CONDIA_TCE WHERE BALCO = '218810401'"_s);
    const QStringList printed = imprime(u"N"_s, u"1"_s);
    EXPECT_EQ(anexo.totais().FTotalInsuf, reais("-2000"));
    EXPECT_EQ(printed.count(u"Insuficiência Financeira:"_s), 1);
    EXPECT_EQ(printed.count(u"TOTAL:"_s), 1);
    // The shortfall and its sum with no other obligation; block 2's total in its header and
    // footer.
    EXPECT_EQ(printed.count(u"2.000,00"_s), 2);
    EXPECT_EQ(printed.count(u"-2.000,00"_s), 2);
    EXPECT_TRUE(printed.contains(u"-6.000,00"_s));
}

TEST_F(DividaConsolidada, AShortfallClosesTheOtherObligationsBlock)
{
    // Keeping the 250 obligation makes the closing sum 2000 + 250 = 2.250,00. With negative
    // deductions III is the debt, so 10.000,00 appears a fourth time.
    databases.current().run(u"INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, CREDI, DEBIT) "
                            "VALUES (1, '111110201', '2019-02-01', 6000.00, 0)"_s);
    const QStringList printed = imprime(u"N"_s, u"1"_s);
    EXPECT_EQ(printed.count(u"Insuficiência Financeira:"_s), 1);
    EXPECT_EQ(printed.count(u"2.250,00"_s), 1);
    EXPECT_EQ(printed.count(u"TOTAL III = I - II"_s), 1);
    EXPECT_EQ(printed.count(u"10.000,00"_s), 4);
}

// ---- Annex V ----

TEST_F(RgfFixture, GuaranteesAreOneGroupPerListHeadedByTheFirstAccount)
{
    TdmRGF_Garantia anexo(dm);
    std::optional<PageModel> model;
    anexo.imprimir(0, [&model](Report &report) { model = layout(report); });
    // Both lists are group 1, and each list's name comes from its first account. The printed total
    // 4.500,25 is 1500,25 + 0,00 + 3000,00.
    EXPECT_EQ(rows(anexo.cdsGarantia, {u"GRUPO"_s, u"NOMEGRUPO"_s, u"BALCO"_s, u"VALOR"_s}),
              QStringList({u"1|INTERNAS|812110101|1500,25"_s, u"1|INTERNAS|812110102|0,00"_s,
                           u"1|EXTERNAS|812110201|3000,00"_s}));
    ASSERT_TRUE(model.has_value());
    const QStringList printed = texts(*model);
    for (const QString &expected :
         {u"GARANTIAS"_s, u"INTERNAS"_s, u"Execução de Garantias Concedidas no País"_s, u"0,00"_s,
          u"4.500,25"_s, u"TOTAL DAS GARANTIAS DE VALORES"_s, u"CONTRAGARANTIAS"_s,
          u"Execução de Contragarantias Concedidas no Exterior"_s, u"800,00"_s,
          u"TOTAL DAS CONTRAGARANTIAS DE VALORES"_s})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString();
    EXPECT_FALSE(printed.contains(u"Execução de Garantias Concedidas no Exterior"_s));
    EXPECT_FALSE(printed.contains(u"812110100"_s));
}

TEST_F(RgfFixture, ForeignGuaranteesAloneHeadTheirGroup)
{
    // Without the internal accounts, the foreign guarantee heads its group, so EXTERNAS and
    // 3.000,00 each print twice.
    databases.current().run(u"DELETE FROM CONDIA_TCE WHERE BALCO LIKE '8121101%'"_s);
    TdmRGF_Garantia anexo(dm);
    anexo.abre(RgfRamo::Executivo);
    const QStringList printed = texts(layout(anexo.Relatorio()));
    EXPECT_TRUE(printed.contains(u"Execução de Garantias Concedidas no Exterior"_s));
    EXPECT_EQ(printed.count(u"EXTERNAS"_s), 2);
    EXPECT_EQ(printed.count(u"3.000,00"_s), 2);
}

TEST_F(RgfFixture, ThePensionSchemesGuarantees)
{
    // The Rpps branch has one guarantee of 50,00 and no counter-guarantee.
    TdmRGF_Garantia anexo(dm);
    anexo.abre(RgfRamo::Rpps);
    EXPECT_EQ(rows(anexo.cdsGarantia, {u"BALCO"_s, u"VALOR"_s}),
              QStringList({u"812110101|50,00"_s}));
    EXPECT_EQ(anexo.cdsContrGar.RecordCount(), 0);
    const QStringList printed = texts(layout(anexo.Relatorio()));
    EXPECT_TRUE(printed.contains(u"INSTITUTO DE PREVIDÊNCIA MUNICIPAL"_s));
}

// ---- Files ----

// A module and its report, alive together.
struct Impresso
{
    // shared_ptr<void> keeps the module alive with its real deleter, so report stays valid as long
    // as this struct does.
    std::shared_ptr<void> modulo;
    Report *report = nullptr;
};

template<typename Modulo>
Impresso impresso(std::shared_ptr<Modulo> modulo)
{
    // The address is taken before the move; moving the shared_ptr does not move the module it
    // points to.
    Report *report = &modulo->Relatorio();
    return {std::move(modulo), report};
}

struct ArquivoCase
{
    const char *name;
    // Builds and opens a module on dm. textos must appear in the pdftotext output, and numeros are
    // regex fragments searched for in the sheet XML.
    std::function<Impresso(Tdm &)> relatorio;
    std::vector<const char *> textos;
    std::vector<const char *> numeros;
};

void PrintTo(const ArquivoCase &c, std::ostream *os)
{
    *os << c.name;
}

class Arquivos : public RgfFixture, public testing::WithParamInterface<ArquivoCase>
{ };

TEST_P(Arquivos, WritesPdfAAndASpreadsheetWithNumbers)
{
    const ArquivoCase &c = GetParam();
    // anexo must outlive every use of report below.
    const Impresso anexo = c.relatorio(dm);
    Report &report = *anexo.report;
    const PageModel model = layout(report);
    const QString folder = TestEnvironment::newFolder();
    QString error;
    // The metadata must declare PDF/A part 1, conformance B.
    ASSERT_TRUE(PdfExporter::write(model, report.settings(), folder + u"/anexo.pdf"_s, &error))
            << error.toStdString();
    const std::string meta
            = runTool(u"pdfinfo"_s, {u"-meta"_s, folder + u"/anexo.pdf"_s}).toStdString();
    EXPECT_THAT(meta, testing::HasSubstr("pdfaid:part=\"1\""));
    EXPECT_THAT(meta, testing::HasSubstr("pdfaid:conformance=\"B\""));
    const std::string text
            = runTool(u"pdftotext"_s, {u"-layout"_s, folder + u"/anexo.pdf"_s, u"-"_s})
                      .toStdString();
    for (const char *expected : c.textos)
        EXPECT_THAT(text, testing::HasSubstr(expected));
    ASSERT_TRUE(XlsxExporter::write(model, report.settings(), folder + u"/anexo.xlsx"_s, &error))
            << error.toStdString();
    const std::string sheet = runTool(u"unzip"_s, {u"-p"_s, folder + u"/anexo.xlsx"_s,
                                                   u"xl/worksheets/sheet1.xml"_s})
                                      .toStdString();
    for (const char *number : c.numeros)
        EXPECT_THAT(sheet, testing::ContainsRegex(std::string("<v>") + number + "(0*1)?</v>"));
}

Impresso anexoIII(Tdm &dm)
{
    auto modulo = std::make_shared<TDM_RGF_DispCaixa>(dm);
    modulo->abre(RgfRamo::Executivo);
    return impresso(modulo);
}

Impresso anexoIV(Tdm &dm)
{
    auto modulo = std::make_shared<TDMRGF_DividaConsolidada>(dm);
    // Combo "1" picks the first period; Semestre is left as the module sets it.
    modulo->Combo = u"1"_s;
    modulo->abre();
    return impresso(modulo);
}

Impresso anexoV(Tdm &dm)
{
    auto modulo = std::make_shared<TdmRGF_Garantia>(dm);
    modulo->abre(RgfRamo::Executivo);
    return impresso(modulo);
}

INSTANTIATE_TEST_SUITE_P(
        Anexos, Arquivos,
        testing::Values(
                ArquivoCase {"AnexoIII",
                             anexoIII,
                             {"ANEXO III - DEMONSTRATIVO DA DISPONIBILIDADE DE CAIXA", "TOTAL",
                              "615,94", "-1.234,56"},
                             {"615\\.94", "-1234\\.56"}},
                ArquivoCase {"AnexoIV",
                             anexoIV,
                             {"ANEXO IV - DEMONSTRATIVO DA DÍVIDA CONSOLIDADA LÍQUIDA",
                              "TOTAL III = I - II", "6.000,00", "10.000,00"},
                             {"6000", "10000", "250"}},
                ArquivoCase {"AnexoV",
                             anexoV,
                             {"ANEXO V - DEMONSTRATIVO DAS GARANTIAS E CONTRAGARANTIAS DE VALORES",
                              "TOTAL DAS GARANTIAS DE VALORES", "4.500,25", "800,00"},
                             {"4500\\.25", "800"}}),
        [](const testing::TestParamInfo<ArquivoCase> &info) { return info.param.name; });

} // namespace
