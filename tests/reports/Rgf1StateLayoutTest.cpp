#include "AccountListFile.h"
#include "FiscalDatabases.h"
#include "RecordingMessageSink.h"
#include "googletest.h"

#include "reports/ReportFileStore.h"
#include "reports/Rgf1EnteLinhas.h"
#include "reports/TDM_RGF_ANEXO1.h"
#include "shell/ProgramFolder.h"
#include "shell/Tdm.h"

#include <QDir>

#include <array>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// The RGF annex I state layouts over the standard fixture of 2020 (or 2019) with the state set
// in CADCLI, each state's stored annex III RCL line and the PI and RO account files stored.
class Rgf1StateLayoutTest : public testing::Test
{
protected:
    void open(const QString &ano, const QString &uf,
              FiscalDatabases::PreviousYear previousYear = FiscalDatabases::PreviousYear::Present)
    {
        const bool y2020 = ano == u"2020";
        databases = std::make_unique<FiscalDatabases>(
                QStringList {u"basic.sql"_s, y2020 ? u"rgf1.sql"_s : u"rgf1_anterior.sql"_s},
                previousYear,
                QStringList {u"basic.sql"_s, y2020 ? u"rgf1_anterior.sql"_s : u"rgf1_2018.sql"_s});
        FixtureDatabase &current = databases->current();
        current.run(u"update CADCLI set MEXER = '"_s + ano + u"', EST = '"_s + uf + u"'"_s);
        mes = y2020 ? u"02"_s : u"05"_s;
        // The state layouts' RCL lines (RS 52, adjusted by 50, 51 and 53) and MA's standard 29.
        const std::array<std::pair<int, double>, 8> rcl {{{15, 80000},
                                                          {27, 70000},
                                                          {30, 60000},
                                                          {31, 50000},
                                                          {50, 90000},
                                                          {51, 10},
                                                          {52, 100000},
                                                          {53, 5000}}};
        for (const auto &[codigo, total] : rcl)
            current.run(
                    u"INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, "
                    u"TIPO_RELATORIO, TOTAL) VALUES (%1, '%2', '%3', 'N', 'RCL', %4)"_s.arg(codigo)
                            .arg(mes, ano)
                            .arg(total));
        storeAccountFiles(current.connection(), u"0101"_s);
        if (previousYear == FiscalDatabases::PreviousYear::Present)
            storeAccountFiles(databases->previous().connection(), u"0202"_s);
        databases->attach(dm);
    }

    // Both account files with one prefix list, in the database given.
    static void storeAccountFiles(Connection &connection, const QString &contas)
    {
        ReportFileStore store(connection, connection, QString());
        store.CRIA_XML_PI();
        store.cdsArquivo.Edit();
        store.cdsArquivo.FieldByName(u"CONTAS").SetAsString(contas);
        store.cdsArquivo.Post();
        store.GravaArquivoXML(store.cdsArquivo, ReportFileStore::ArquivoPI);
        store.GravaArquivoXML(store.cdsArquivo, ReportFileStore::ArquivoRO);
    }

    std::unique_ptr<TDM_RGF_ANEXO1> computed(const QString &escopo = u"C"_s,
                                             const QString &tipoUG = QString(),
                                             const QString &entidade = QString(),
                                             const QString &periodo = QString())
    {
        auto anexo = std::make_unique<TDM_RGF_ANEXO1>(dm.Conexao, dm.ConexaoAnt, dm.ConexaoPCASP,
                                                      u"N"_s, mes, false, 1, false, false, false,
                                                      escopo, tipoUG, entidade);
        anexo->FILTRO_PERIODO_ANEXOII_RS = periodo;
        EXPECT_TRUE(anexo->CALCULA_ANEXO_RGF1(true)) << messages.texts().join(u'\n').toStdString();
        return anexo;
    }

    // The RO court's parameters, as SQL literals.
    void setParamStn(const QString &irrf, const QString &pacs, const QString &verbas,
                     const QString &reDesp)
    {
        databases->current().run(u"DELETE FROM PARAMSTN"_s);
        databases->current().run(u"INSERT INTO PARAMSTN (IRRF, PACS, VERBAS, PACS_RE_DESP) "
                                 u"VALUES (%1, %2, %3, %4)"_s.arg(irrf, pacs, verbas, reDesp));
    }

    static double column(ClientDataSet &lines, int codigo, const QString &campo)
    {
        EXPECT_TRUE(lines.Locate(u"CODIGO"_s, {Value(codigo)})) << codigo;
        return lines.FieldByName(campo).AsFloat();
    }

    static bool isNull(ClientDataSet &lines, int codigo, const QString &campo)
    {
        EXPECT_TRUE(lines.Locate(u"CODIGO"_s, {Value(codigo)})) << codigo;
        return lines.FieldByName(campo).IsNull();
    }

    RecordingMessageSink messages;
    std::unique_ptr<FiscalDatabases> databases;
    Tdm dm;
    QString mes;
};

struct RunCase
{
    const char *ano;
    const char *uf;
    // Row count of the layout.
    int linhas;
    // The expense-total line and its value's line code of the layout.
    int dtp;
};

const RunCase runCases[] = {
        {"2019", "RO", 27, 23}, {"2020", "RO", 28, 24}, {"2019", "MA", 25, 21},
        {"2020", "MA", 26, 22}, {"2019", "PI", 25, 21}, {"2020", "PI", 26, 22},
        {"2019", "GO", 16, 12}, {"2020", "GO", 19, 15}, {"2019", "SP", 24, 20},
        {"2020", "SP", 24, 20}, {"2019", "RS", 44, 61}, {"2020", "RS", 44, 61},
};

class Rgf1StateRunTest : public Rgf1StateLayoutTest, public testing::WithParamInterface<RunCase>
{ };

// Every statement of every state layout runs on both databases for each entity scope, and the
// limit step writes the layout's expense-total line.
TEST_P(Rgf1StateRunTest, EveryScopeComputes)
{
    const RunCase &run = GetParam();
    open(QString::fromLatin1(run.ano), QString::fromLatin1(run.uf));
    setParamStn(u"'S'"_s, u"'S'"_s, u"'S'"_s, u"'D'"_s);
    const std::array<std::array<QString, 3>, 5> scopes {{{u"C"_s, {}, {}},
                                                         {u"E"_s, {}, {}},
                                                         {u"L"_s, {}, {}},
                                                         {u"UG"_s, u"8"_s, u"101"_s},
                                                         {u"UG"_s, u"2"_s, u"2"_s}}};
    for (const auto &[escopo, tipoUG, entidade] : scopes) {
        SCOPED_TRACE(escopo.toStdString() + tipoUG.toStdString());
        auto anexo = computed(escopo, tipoUG, entidade, u"2 - Julho a Dezembro"_s);
        EXPECT_EQ(anexo->cdsGeral.RecordCount(), run.linhas);
        EXPECT_FALSE(isNull(anexo->cdsGeral, run.dtp, u"VALOR"_s));
    }
    EXPECT_TRUE(messages.messages().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(States, Rgf1StateRunTest, testing::ValuesIn(runCases),
                         [](const auto &info) {
                             return std::string(info.param.uf) + info.param.ano;
                         });

// RS, February 2020 (MES11 January, MES12 February): the unit join of line 3, line 5's
// deduction of the other units, the IRRF of line 41, the open commitments of line 51, the
// consortium accounts of line 53 by period, the RCL adjusted by annex III lines 50, 51 and 53
// and the limits in the order alert, prudential, maximum.
TEST_F(Rgf1StateLayoutTest, RsLinesAndLimits)
{
    open(u"2020"_s, u"RS"_s);
    databases->current().run(uR"(
        INSERT INTO TABUNIDADE (CODLO, NOME, CODTCE) VALUES ('U05', 'RPPS', '05');
        INSERT INTO TABUNIDADE (CODLO, NOME, CODTCE) VALUES ('U01', 'SECRETARIA', '01');
        INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (20, 1, 'N', 'U05');
        INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (21, 1, 'N', 'U01');
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (20, 20, '2020-01-05', 500, '3.1.90.01.01');
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, CODLO_ANT) VALUES (21, 21, '2020-02-05', 200, '3.1.90.01.01', 'U05');
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (22, 21, '2020-02-05', 1000, '3.1.90.01.01');
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, SUBDESDOBRO) VALUES (23, 20, '2020-01-05', 400, '3.1.90.05', '00.01');
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, SUBDESDOBRO) VALUES (24, 21, '2020-02-05', 150, '3.1.90.05', '00.01');
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, SUBDESDOBRO) VALUES (25, 20, '2020-02-05', 100, '3.1.90.05', '00.01');
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, SUBDESDOBRO, ANULA, SUBEMPENHADO) VALUES (26, 20, '2020-02-06', 900, '3.1.90.11.01', '00', 100, 0);
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, SUBDESDOBRO, ANULA, SUBEMPENHADO) VALUES (27, 20, '2020-02-06', 300, '3.1.90.94.00', '00.00.00', 0, 0);
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, SUBDESDOBRO, ANULA, SUBEMPENHADO) VALUES (28, 20, '2020-01-06', 400, '3.1.90.11.01', '00', 0, 400);
        INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (20, 1, '2020-01-31', 300);
        INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (21, 1, '2020-02-28', 200);
        INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (22, 1, '2020-02-28', 1000);
        INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (23, 1, '2020-01-31', 400);
        INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (24, 1, '2020-02-28', 150);
        INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (25, 1, '2020-02-28', 100);
        INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (520, 1, '1113.03.1.1.01.00', 'N');
        INSERT INTO RECEIT (FICHA, DTREC, DTLAN, VAREC) VALUES (520, '2020-02-10', '2020-02-10', 700);
        INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('853240201001', 'A');
        INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('853240103001', 'A');
        INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('111000000', 'A');
        INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, DEBIT, CREDI) VALUES ('853240201001', 1, 1, 0, 50);
        INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, DEBIT, CREDI) VALUES ('853240103001', 1, 2, 0, 30);
        INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, DEBIT, CREDI) VALUES ('111000000', 2, 2, 0, 5);
    )"_s);
    struct PeriodCase
    {
        QString periodo;
        double janeiro;
        double fevereiro;
    };
    const PeriodCase periods[] = {
            {u"3 - Setembro a Dezembro"_s, 50, 0},
            {u"2 - Julho a Dezembro"_s, 50, 0},
            {u"2 - Maio a Agosto"_s, 50, 30},
            // No period: every analytic account, of every entity.
            {QString(), 50, 35},
    };
    for (const PeriodCase &period : periods) {
        SCOPED_TRACE(period.periodo.toStdString());
        auto anexo = computed(u"C"_s, {}, {}, period.periodo);
        ClientDataSet &lines = anexo->cdsGeral;
        // The expense line and the expense total with its percentage of the RCL.
        EXPECT_EQ(anexo->CODIGO_LINHA_DTP, 35);
        EXPECT_EQ(anexo->DTP_PERC, u"61");
        EXPECT_DOUBLE_EQ(column(lines, 53, u"MES11"_s), period.janeiro);
        EXPECT_DOUBLE_EQ(column(lines, 53, u"MES12"_s), period.fevereiro);
        EXPECT_DOUBLE_EQ(column(lines, 52, u"TOTAL"_s), period.janeiro + period.fevereiro);
        // Line 3: the unit 05 of the allocation, or the earlier unit 05 of the commitment.
        EXPECT_DOUBLE_EQ(column(lines, 3, u"MES11"_s), 300);
        EXPECT_DOUBLE_EQ(column(lines, 3, u"MES12"_s), 200);
        // Line 5: January only unit 05 settled; February 250 less the other unit's 150.
        EXPECT_DOUBLE_EQ(column(lines, 5, u"MES11"_s), 400);
        EXPECT_DOUBLE_EQ(column(lines, 5, u"MES12"_s), 100);
        EXPECT_DOUBLE_EQ(column(lines, 5, u"RNPROC"_s), 0);
        EXPECT_DOUBLE_EQ(column(lines, 41, u"MES12"_s), 700);
        EXPECT_DOUBLE_EQ(column(lines, 40, u"TOTAL"_s), 700);
        // Line 51: February's two open commitments less the deductible one; January's is
        // fully sub-committed.
        EXPECT_DOUBLE_EQ(column(lines, 51, u"MES11"_s), 0);
        EXPECT_DOUBLE_EQ(column(lines, 51, u"MES12"_s), 900);
        EXPECT_DOUBLE_EQ(column(lines, 51, u"RNPROC"_s), 0);

        // RCL 100000 replaced by line 50's 90000 (line 51 > 0), less line 53's 5000.
        EXPECT_DOUBLE_EQ(column(lines, 60, u"VALOR"_s), 85000);
        EXPECT_TRUE(isNull(lines, 60, u"PERC1"_s));
        // The December 2019 commitment never settled is line 35's unprocessed payables: the
        // state subtracts them from the expense total.
        const double rnproc = column(lines, 35, u"RNPROC"_s);
        EXPECT_DOUBLE_EQ(rnproc, 700);
        const double dtp
                = column(lines, 35, u"TOTAL"_s) + column(lines, 52, u"TOTAL"_s) - 700 - rnproc;
        EXPECT_NEAR(column(lines, 61, u"VALOR"_s), dtp, 0.005);
        EXPECT_NEAR(column(lines, 61, u"PERC1"_s), dtp / 85000 * 100, 0.005);
        const std::array<std::array<double, 3>, 3> limits {
                {{62, 45900, 54}, {63, 48450, 57}, {64, 51000, 60}}};
        for (const auto &[codigo, valor, perc] : limits) {
            EXPECT_DOUBLE_EQ(column(lines, static_cast<int>(codigo), u"VALOR"_s), valor);
            EXPECT_DOUBLE_EQ(column(lines, static_cast<int>(codigo), u"PERC1"_s), perc);
        }
    }
}

// RS without an RCL (every annex III line 0): the expense total stands at 0 with no
// percentage, and the three limits are 0 at their percentages.
TEST_F(Rgf1StateLayoutTest, RsWithoutRcl)
{
    open(u"2020"_s, u"RS"_s);
    databases->current().run(u"update ANEXO_RREO_03 set TOTAL = 0"_s);
    auto anexo = computed();
    ClientDataSet &lines = anexo->cdsGeral;
    EXPECT_GT(column(lines, 35, u"TOTAL"_s), 0);
    EXPECT_DOUBLE_EQ(column(lines, 60, u"VALOR"_s), 0);
    EXPECT_TRUE(isNull(lines, 60, u"PERC1"_s));
    EXPECT_DOUBLE_EQ(column(lines, 61, u"VALOR"_s), 0);
    EXPECT_TRUE(isNull(lines, 61, u"PERC1"_s));
    const std::array<std::array<double, 2>, 3> limits {{{62, 54}, {63, 57}, {64, 60}}};
    for (const auto &[codigo, perc] : limits) {
        EXPECT_DOUBLE_EQ(column(lines, static_cast<int>(codigo), u"VALOR"_s), 0);
        EXPECT_DOUBLE_EQ(column(lines, static_cast<int>(codigo), u"PERC1"_s), perc);
    }
}

struct RoCase
{
    const char *name;
    // IRRF, PACS, VERBAS and PACS_RE_DESP as SQL literals.
    std::array<const char *, 4> param;
    double irrfFevereiro;
    double pacsJaneiro;
    double pacsFevereiro;
    double verbasFevereiro;
};

// February 2020: IRRF of 600 less a deduction of 100 in February; a PACS/PSF commitment (resource
// 07, FONRO 9) settled 250 in January and PACS/PSF revenue (resource 27, FONRO 10) of 80 in
// February; an indemnity item settled 120 in February.
const RoCase roCases[] = {
        {"AllAsExpense", {"'S'", "'S'", "'S'", "'D'"}, 500, 250, 0, 120},
        {"PacsAsRevenue", {"'N'", "'S'", "'N'", "'R'"}, 0, 0, 80, 0},
        {"NoPacsAsRevenue", {"NULL", "'N'", "'S'", "'R'"}, 0, 0, 0, 120},
        {"NoPacsAsExpense", {"'S'", "'N'", "''", "'D'"}, 500, 0, 0, 0},
};

class Rgf1RoTest : public Rgf1StateLayoutTest, public testing::WithParamInterface<RoCase>
{ };

TEST_P(Rgf1RoTest, Lines16To18AndRcl)
{
    const RoCase &ro = GetParam();
    open(u"2020"_s, u"RO"_s);
    databases->current().run(uR"(
        INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (530, 1, '1113.03.1.1.01.00', 'N');
        INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (531, 1, '9111.3.03.1.1.01', 'N');
        INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONCODIGO, FONRO) VALUES (532, 1, '1718.99.0.1', 'N', '27', '10');
        INSERT INTO RECEIT (FICHA, DTREC, DTLAN, VAREC) VALUES (530, '2020-02-10', '2020-02-10', 600);
        INSERT INTO RECEIT (FICHA, DTREC, DTLAN, VAREC, FICHADEDUZ) VALUES (531, '2020-02-11', '2020-02-11', -100, 530);
        INSERT INTO RECEIT (FICHA, DTREC, DTLAN, VAREC) VALUES (532, '2020-02-12', '2020-02-12', 80);
        INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FONCODIGO, FONRO) VALUES (30, 1, 'N', '07', '9');
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (30, 30, '2020-01-05', 250, '3.1.90.11.01');
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (31, 1, '2020-02-05', 120, '3.1.90.11.42');
        INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (30, 1, '2020-01-31', 250);
        INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (31, 1, '2020-02-28', 120);
    )"_s);
    setParamStn(QString::fromLatin1(ro.param[0]), QString::fromLatin1(ro.param[1]),
                QString::fromLatin1(ro.param[2]), QString::fromLatin1(ro.param[3]));
    auto anexo = computed();
    ClientDataSet &lines = anexo->cdsGeral;
    EXPECT_DOUBLE_EQ(column(lines, 16, u"MES12"_s), ro.irrfFevereiro);
    EXPECT_DOUBLE_EQ(column(lines, 16, u"RNPROC"_s), 0);
    EXPECT_DOUBLE_EQ(column(lines, 17, u"MES11"_s), ro.pacsJaneiro);
    EXPECT_DOUBLE_EQ(column(lines, 17, u"MES12"_s), ro.pacsFevereiro);
    EXPECT_DOUBLE_EQ(column(lines, 18, u"MES12"_s), ro.verbasFevereiro);
    EXPECT_DOUBLE_EQ(column(lines, 11, u"TOTAL"_s),
                     column(lines, 12, u"TOTAL"_s) + column(lines, 13, u"TOTAL"_s)
                             + column(lines, 14, u"TOTAL"_s) + column(lines, 15, u"TOTAL"_s)
                             + ro.irrfFevereiro + ro.pacsJaneiro + ro.pacsFevereiro
                             + ro.verbasFevereiro);
    // The RCL of annex III line 31 of the state layout; the expense total on line 24.
    EXPECT_DOUBLE_EQ(column(lines, 20, u"VALOR"_s), 50000);
    EXPECT_NEAR(column(lines, 24, u"VALOR"_s),
                column(lines, 19, u"TOTAL"_s) + column(lines, 19, u"RNPROC"_s), 0.005);
    EXPECT_EQ(anexo->CODIGO_LINHA_DTP, 19);
    EXPECT_EQ(anexo->DTP_PERC, u"24");
}

INSTANTIATE_TEST_SUITE_P(Parameters, Rgf1RoTest, testing::ValuesIn(roCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct RoSummaryCase
{
    const char *name;
    FiscalDatabases::PreviousYear previousYear;
    // IRRF, PACS and VERBAS as SQL literals.
    std::array<const char *, 3> param;
    const char *filtroLinha;
    // Of lines 16 to 18, those the summary prints.
    std::vector<int> impressas;
};

// Without the previous year's database (its months typed in) the summary leaves out the RO
// lines whose parameter is not "S"; with it, every line is printed, with or without amounts.
const RoSummaryCase roSummaryCases[] = {
        {"TypedPreviousYear",
         FiscalDatabases::PreviousYear::Absent,
         {"'N'", "'S'", "NULL"},
         " AND CODIGO <> '16'  AND CODIGO <> '18' ",
         {17}},
        {"TypedPreviousYearAllS",
         FiscalDatabases::PreviousYear::Absent,
         {"'S'", "'S'", "'S'"},
         "",
         {16, 17, 18}},
        {"PreviousYearDatabase",
         FiscalDatabases::PreviousYear::Present,
         {"'N'", "'N'", "'N'"},
         "",
         {16, 17, 18}},
};

class Rgf1RoSummaryTest : public Rgf1StateLayoutTest,
                          public testing::WithParamInterface<RoSummaryCase>
{ };

TEST_P(Rgf1RoSummaryTest, LinesOfParametersNotS)
{
    const RoSummaryCase &ro = GetParam();
    open(u"2020"_s, u"RO"_s, ro.previousYear);
    databases->current().run(
            u"insert into ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, LAYOUT_STN, MES12) "
            "values (3, '12', '2019', 'C', 'N', 100)"_s);
    setParamStn(QString::fromLatin1(ro.param[0]), QString::fromLatin1(ro.param[1]),
                QString::fromLatin1(ro.param[2]), u"'D'"_s);
    auto anexo = computed();
    EXPECT_EQ(anexo->settings().FILTRO_LINHA_RO, QString::fromLatin1(ro.filtroLinha));
    // The computed rows keep every line.
    for (int codigo : {16, 17, 18})
        EXPECT_TRUE(anexo->cdsGeral.Locate(u"CODIGO"_s, {Value(codigo)})) << codigo;
    ClientDataSet rel;
    ClientDataSet rcl;
    ClientDataSet limites;
    Rgf1EnteLinhas::copia(*anexo, rel, rcl, limites);
    std::vector<int> impressas;
    for (rel.First(); !rel.Eof(); rel.Next()) {
        const int codigo = rel.FieldByName(u"CODIGO"_s).AsInteger();
        if (codigo >= 16 && codigo <= 18)
            impressas.push_back(codigo);
    }
    EXPECT_EQ(impressas, ro.impressas);
    EXPECT_EQ(rel.RecordCount(), 16 + int(ro.impressas.size()));
}

INSTANTIATE_TEST_SUITE_P(Parameters, Rgf1RoSummaryTest, testing::ValuesIn(roSummaryCases),
                         [](const auto &info) { return std::string(info.param.name); });

// SP, February 2020: line 16 reads the pension fund's retirees (2000 settled in January) less
// January's net credit of 250 on its journal accounts (the kind-14 entry left out); February's
// credit finds no settlement and so no row. Scope L gets no amount.
TEST_F(Rgf1StateLayoutTest, SpLine16LessTheJournalNetCredit)
{
    open(u"2020"_s, u"SP"_s);
    databases->current().run(uR"(
        INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (101, '4511201001', '2020-01-15', 1, 50, 300);
        INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (101, '4511201001', '2020-01-16', 14, 0, 999);
        INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (101, '4513201001', '2020-02-15', 1, 0, 40);
    )"_s);
    const std::array<std::pair<QString, double>, 3> scopes {
            {{u"C"_s, 1750}, {u"E"_s, 1750}, {u"L"_s, 0}}};
    for (const auto &[escopo, janeiro] : scopes) {
        SCOPED_TRACE(escopo.toStdString());
        auto anexo = computed(escopo);
        ClientDataSet &lines = anexo->cdsGeral;
        EXPECT_DOUBLE_EQ(column(lines, 16, u"MES11"_s), janeiro);
        EXPECT_DOUBLE_EQ(column(lines, 16, u"MES12"_s), 0);
        EXPECT_DOUBLE_EQ(column(lines, 17, u"TOTAL"_s),
                         column(lines, 13, u"TOTAL"_s) + column(lines, 14, u"TOTAL"_s)
                                 + column(lines, 15, u"TOTAL"_s) + column(lines, 16, u"TOTAL"_s));
        EXPECT_DOUBLE_EQ(column(lines, 19, u"VALOR"_s), 80000);
        EXPECT_EQ(anexo->CODIGO_LINHA_DTP, 18);
    }
}

// GO, February 2020 over the standard fixture: active staff (lists L1, L2 and L3), inactive
// staff, the previous years' expense with its competence date before March 2019, the pension
// fund's retirees as deduction, and the RCL less both transfers (1200 and 400).
TEST_F(Rgf1StateLayoutTest, Go2020LinesAndLimits)
{
    open(u"2020"_s, u"GO"_s);
    auto anexo = computed();
    ClientDataSet &lines = anexo->cdsGeral;
    const std::array<std::array<double, 3>, 5> rows {{
            {2, 1590, 2110},
            {3, 2000, 0},
            {6, 0, 400},
            // The item of June 2019 is left out; the one of January 2019 counts.
            {8, 250, 0},
            {9, 2000, 0},
    }};
    for (const auto &[codigo, janeiro, fevereiro] : rows) {
        SCOPED_TRACE(codigo);
        EXPECT_DOUBLE_EQ(column(lines, static_cast<int>(codigo), u"MES11"_s), janeiro);
        EXPECT_DOUBLE_EQ(column(lines, static_cast<int>(codigo), u"MES12"_s), fevereiro);
    }
    EXPECT_DOUBLE_EQ(column(lines, 10, u"TOTAL"_s),
                     column(lines, 1, u"TOTAL"_s) - column(lines, 5, u"TOTAL"_s));
    const double dtp = column(lines, 10, u"TOTAL"_s) + column(lines, 10, u"RNPROC"_s);
    EXPECT_DOUBLE_EQ(column(lines, 11, u"VALOR"_s), 70000);
    EXPECT_DOUBLE_EQ(column(lines, 12, u"VALOR"_s), 1200);
    EXPECT_DOUBLE_EQ(column(lines, 13, u"VALOR"_s), 400);
    EXPECT_DOUBLE_EQ(column(lines, 14, u"VALOR"_s), 68400);
    EXPECT_NEAR(column(lines, 15, u"VALOR"_s), dtp, 0.005);
    EXPECT_NEAR(column(lines, 15, u"PERC1"_s), dtp / 68400 * 100, 0.005);
    EXPECT_DOUBLE_EQ(column(lines, 16, u"VALOR"_s), 41040);
    EXPECT_DOUBLE_EQ(column(lines, 17, u"VALOR"_s), 38988);
    EXPECT_DOUBLE_EQ(column(lines, 18, u"VALOR"_s), 36936);
    EXPECT_EQ(anexo->DTP_PERC, u"15");
}

// GO, May 2019 (MES12 May 2019 back to MES1 June 2018): active staff by L1 and L2 this year,
// none last year (the 2018 item 3.1.90.92.01 is one of M1's exceptions); inactive staff by M4
// last year; the previous years' expense only with a competence date before June 2018; the
// pension fund's retirees of last year as deduction; a 2018 commitment never settled as the
// unprocessed payables; the RCL of annex III line 27 without transfers.
TEST_F(Rgf1StateLayoutTest, Go2019LinesAndLimits)
{
    open(u"2019"_s, u"GO"_s);
    databases->current().run(uR"(
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, DT_APURACAO) VALUES (110, 1, '2019-04-02', 90, '3.1.90.92.11', '2018-03-01');
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, DT_APURACAO) VALUES (111, 1, '2019-04-02', 40, '3.1.90.92.12', '2018-07-01');
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (112, 1, '2018-12-10', 300, '3.1.90.11.03');
        INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (110, 1, '2019-04-15', 90);
        INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (111, 1, '2019-04-15', 40);
    )"_s);
    databases->previous().run(uR"(
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, DT_APURACAO) VALUES (210, 1, '2018-11-05', 60, '3.1.90.92.01', '2017-05-01');
        INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (210, 1, '2018-11-20', 60);
    )"_s);
    auto anexo = computed();
    ClientDataSet &lines = anexo->cdsGeral;
    struct Line
    {
        int codigo;
        std::array<double, 12> meses;
        double total;
        double rnproc;
    };
    const Line expected[] = {
            {2, {0, 0, 0, 0, 0, 0, 0, 0, 500, 800, 130, 200}, 1630, 300},
            {3, {0, 0, 500, 300, 0, 60, 0, 0, 0, 0, 0, 0}, 860, 0},
            {8, {0, 0, 0, 0, 0, 60, 0, 0, 0, 0, 90, 0}, 150, 0},
            {9, {0, 0, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 500, 0},
            {1, {0, 0, 500, 300, 0, 60, 0, 0, 500, 800, 130, 200}, 2490, 300},
            {5, {0, 0, 500, 0, 0, 60, 0, 0, 0, 0, 90, 0}, 650, 0},
            {10, {0, 0, 0, 300, 0, 0, 0, 0, 500, 800, 40, 200}, 1840, 300},
    };
    for (const Line &line : expected) {
        SCOPED_TRACE(line.codigo);
        for (int mes = 1; mes <= 12; ++mes)
            EXPECT_DOUBLE_EQ(column(lines, line.codigo, u"MES%1"_s.arg(mes)),
                             line.meses[std::size_t(mes - 1)])
                    << mes;
        EXPECT_DOUBLE_EQ(column(lines, line.codigo, u"TOTAL"_s), line.total);
        EXPECT_DOUBLE_EQ(column(lines, line.codigo, u"RNPROC"_s), line.rnproc);
    }
    // RCL 70000; DTP 1840 + 300; the limits of scope C.
    const std::array<std::array<double, 3>, 5> limits {
            {{11, 70000, -1}, {12, 2140, 3.06}, {13, 42000, 60}, {14, 39900, 57}, {15, 37800, 54}}};
    for (const auto &[codigo, valor, perc] : limits) {
        SCOPED_TRACE(codigo);
        EXPECT_DOUBLE_EQ(column(lines, int(codigo), u"VALOR"_s), valor);
        if (perc < 0)
            EXPECT_TRUE(isNull(lines, int(codigo), u"PERC1"_s));
        else
            EXPECT_DOUBLE_EQ(column(lines, int(codigo), u"PERC1"_s), perc);
    }
    EXPECT_EQ(anexo->CODIGO_LINHA_DTP, 10);
    EXPECT_EQ(anexo->DTP_PERC, u"12");
}

// PI, February 2020: line 16 counts the personnel commitments of the listed resource links; an
// empty list counts nothing; without the PI file the calculation does not run.
TEST_F(Rgf1StateLayoutTest, PiLine16ByAccountList)
{
    open(u"2020"_s, u"PI"_s);
    databases->current().run(uR"(
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, VINGRUPO, VINCODIGO) VALUES (40, 1, '2020-01-05', 330, '3.1.90.11.01', '01', '01');
        INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, VINGRUPO, VINCODIGO) VALUES (41, 1, '2020-02-05', 70, '3.1.90.11.01', '03', '01');
        INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (40, 1, '2020-01-31', 330);
        INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (41, 1, '2020-02-28', 70);
    )"_s);
    EXPECT_DOUBLE_EQ(column(computed()->cdsGeral, 16, u"TOTAL"_s), 330);
    databases->current().run(u"DELETE FROM XMLFORFILES"_s);
    storeAccountFiles(databases->current().connection(), QString());
    EXPECT_DOUBLE_EQ(column(computed()->cdsGeral, 16, u"TOTAL"_s), 0);
    EXPECT_TRUE(messages.messages().isEmpty());

    databases->current().run(u"DELETE FROM XMLFORFILES"_s);
    TDM_RGF_ANEXO1 anexo(dm.Conexao, dm.ConexaoAnt, dm.ConexaoPCASP, u"N"_s, mes, false, 1, false,
                         false, false, u"C"_s, QString(), QString());
    EXPECT_FALSE(anexo.CALCULA_ANEXO_RGF1(true));
    EXPECT_EQ(messages.texts(),
              QStringList {u"Por favor, informar os vinculos (Grupo e Código) do PAC/PSF para a "
                           u"geração do layout do Piauí no ANEXO III - RREO e ANEXO I - RGF"_s});
}

// MA, February 2020: line 16 counts every IRRF revenue code beginning 1113.03 less its
// deductions; the RCL is annex III line 29 of the standard layout.
TEST_F(Rgf1StateLayoutTest, MaLine16AndStandardRcl)
{
    open(u"2020"_s, u"MA"_s);
    databases->current().run(uR"(
        INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (530, 1, '1113.03.4.1.01.00', 'N');
        INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (531, 1, '9111.3.03.4.1.01', 'N');
        INSERT INTO RECEIT (FICHA, DTREC, DTLAN, VAREC) VALUES (530, '2020-02-10', '2020-02-10', 600);
        INSERT INTO RECEIT (FICHA, DTREC, DTLAN, VAREC, FICHADEDUZ) VALUES (531, '2020-02-11', '2020-02-11', -50, 530);
    )"_s);
    auto anexo = computed();
    ClientDataSet &lines = anexo->cdsGeral;
    EXPECT_DOUBLE_EQ(column(lines, 16, u"MES12"_s), 550);
    EXPECT_DOUBLE_EQ(column(lines, 18, u"VALOR"_s), 100000);
    EXPECT_DOUBLE_EQ(column(lines, 21, u"VALOR"_s), 98400);
    EXPECT_NEAR(column(lines, 22, u"VALOR"_s),
                column(lines, 17, u"TOTAL"_s) + column(lines, 17, u"RNPROC"_s), 0.005);
    EXPECT_EQ(anexo->CODIGO_LINHA_DTP, 17);
    EXPECT_EQ(anexo->DTP_PERC, u"22");
}

struct ListBesideTheProgram
{
    const char *uf;
    const char *ano;
    // As the user saved it: any letter case.
    const char *fileName;
    const char *contas;
    // RO's list of 2019 is read from the previous year's database, PI's from the current one.
    bool storedInThePreviousYear;
    // The line the list selects, its month column and amount.
    int codigo;
    const char *coluna;
    double valor;
};

class Rgf1ListFileTest : public Rgf1StateLayoutTest,
                         public testing::WithParamInterface<ListBesideTheProgram>
{
protected:
    void TearDown() override { ProgramFolder::reset(); }
};

// A PI client in the state layout, or an RO client of 2019 with PACS/PSF, puts the list file
// beside the program: the calculation stores it in the database its layout reads (committed
// before the calculation reads) and counts the links it lists, and the file is renamed as
// imported. PI: a personnel commitment on link 0101 settled 330 in January 2020. RO: a
// personnel commitment on link 0707 settled 60 in November 2018 (MES6 of May 2019).
TEST_P(Rgf1ListFileTest, IsImportedBeforeTheCalculationReads)
{
    const ListBesideTheProgram &testCase = GetParam();
    const QString folder = AccountListFile::putBesideTheProgram(
            QString::fromLatin1(testCase.fileName), QString::fromLatin1(testCase.contas));
    ASSERT_FALSE(folder.isEmpty());
    open(QString::fromLatin1(testCase.ano), QString::fromLatin1(testCase.uf));
    FixtureDatabase &stored
            = testCase.storedInThePreviousYear ? databases->previous() : databases->current();
    stored.run(u"DELETE FROM XMLFORFILES"_s);
    if (testCase.storedInThePreviousYear) {
        setParamStn(u"'N'"_s, u"'S'"_s, u"'N'"_s, u"'D'"_s);
        stored.run(uR"(
            INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (30, 1, 'N', '07', '07');
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (30, 30, '2018-11-05', 60, '3.1.90.11.01');
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (30, 1, '2018-11-20', 60);
        )"_s);
    } else {
        stored.run(uR"(
            INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, VINGRUPO, VINCODIGO) VALUES (40, 1, '2020-01-05', 330, '3.1.90.11.01', '01', '01');
            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (40, 1, '2020-01-31', 330);
        )"_s);
    }

    auto anexo = computed();

    EXPECT_DOUBLE_EQ(column(anexo->cdsGeral, testCase.codigo, QString::fromLatin1(testCase.coluna)),
                     testCase.valor);
    EXPECT_TRUE(messages.messages().isEmpty()) << messages.texts().join(u'\n').toStdString();
    const QString key = QString::fromLatin1(testCase.fileName).toUpper();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList {u"_IMPORTADO_"_s + key});
    EXPECT_EQ(AccountListFile::storedRows(stored.connection(), key), 1);
}

INSTANTIATE_TEST_SUITE_P(
        States, Rgf1ListFileTest,
        testing::Values(ListBesideTheProgram {"PI", "2020", "despsa_pessoal_pi.xml", "0101", false,
                                              16, "TOTAL", 330},
                        ListBesideTheProgram {"RO", "2019", "DESPSA_PESSOAL_RO.XML", "0707", true,
                                              17, "MES6", 60}),
        [](const testing::TestParamInfo<ListBesideTheProgram> &info) {
            return std::string(info.param.uf) + info.param.ano;
        });

} // namespace
