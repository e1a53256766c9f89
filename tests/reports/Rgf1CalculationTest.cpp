#include "FiscalDatabases.h"
#include "RecordingMessageSink.h"
#include "googletest.h"

#include "platform/db/Query.h"
#include "reports/TDM_RGF_ANEXO1.h"
#include "shell/Tdm.h"

#include <array>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Months = std::array<double, 12>;

struct ExpectedLine
{
    int codigo;
    Months months;
    double total;
    double rnproc;
};

struct ExpectedLimit
{
    int codigo;
    double valor;
    std::optional<double> perc;
};

// The current year's database with the year set by the test and the previous year's, or none.
class Rgf1CalculationTest : public testing::Test
{
protected:
    void open(const QString &ano,
              FiscalDatabases::PreviousYear previous = FiscalDatabases::PreviousYear::Present)
    {
        const bool y2020 = ano == u"2020";
        databases = std::make_unique<FiscalDatabases>(
                QStringList {u"basic.sql"_s, y2020 ? u"rgf1.sql"_s : u"rgf1_anterior.sql"_s},
                previous,
                QStringList {u"basic.sql"_s, y2020 ? u"rgf1_anterior.sql"_s : u"rgf1_2018.sql"_s});
        databases->current().run(u"update CADCLI set MEXER = '"_s + ano + u"'"_s);
        databases->attach(dm);
    }

    std::unique_ptr<TDM_RGF_ANEXO1> module(const QString &mes, const QString &escopo = u"C"_s,
                                           const QString &tipoUG = QString(),
                                           const QString &entidade = QString(), bool apaga = false)
    {
        return std::make_unique<TDM_RGF_ANEXO1>(dm.Conexao, dm.ConexaoAnt, dm.ConexaoPCASP, u"S"_s,
                                                mes, apaga, 1, false, false, false, escopo, tipoUG,
                                                entidade);
    }

    std::unique_ptr<TDM_RGF_ANEXO1> computed(const QString &mes, const QString &escopo = u"C"_s,
                                             const QString &tipoUG = QString(),
                                             const QString &entidade = QString())
    {
        auto anexo = module(mes, escopo, tipoUG, entidade);
        EXPECT_TRUE(anexo->CALCULA_ANEXO_RGF1(true));
        return anexo;
    }

    static void expectLine(ClientDataSet &lines, const ExpectedLine &row)
    {
        SCOPED_TRACE(row.codigo);
        ASSERT_TRUE(lines.Locate(u"CODIGO"_s, {Value(row.codigo)}));
        for (int column = 1; column <= 12; ++column)
            EXPECT_DOUBLE_EQ(lines.FieldByName(u"MES%1"_s.arg(column)).AsFloat(),
                             row.months[column - 1])
                    << "MES" << column;
        EXPECT_DOUBLE_EQ(lines.FieldByName(u"TOTAL"_s).AsFloat(), row.total);
        EXPECT_DOUBLE_EQ(lines.FieldByName(u"RNPROC"_s).AsFloat(), row.rnproc);
    }

    static void expectLimit(ClientDataSet &lines, const ExpectedLimit &row)
    {
        SCOPED_TRACE(row.codigo);
        ASSERT_TRUE(lines.Locate(u"CODIGO"_s, {Value(row.codigo)}));
        EXPECT_DOUBLE_EQ(lines.FieldByName(u"VALOR"_s).AsFloat(), row.valor);
        if (row.perc)
            EXPECT_DOUBLE_EQ(lines.FieldByName(u"PERC1"_s).AsFloat(), *row.perc);
        else
            EXPECT_TRUE(lines.FieldByName(u"PERC1"_s).IsNull());
    }

    int count(const QString &table, const QString &condition)
    {
        Query query(databases->current().connection(),
                    u"select count(*) from "_s + table + u" where "_s + condition);
        query.execute();
        query.next();
        return query.value(0).toInt();
    }

    RecordingMessageSink messages;
    std::unique_ptr<FiscalDatabases> databases;
    Tdm dm;
};

// Standard layout 2020, February: MES12 is February 2020, MES11 January 2020, MES10 December
// 2019 down to MES1, March 2019 (from the previous year's database).
TEST_F(Rgf1CalculationTest, Standard2020FebruaryLinesByMonth)
{
    open(u"2020"_s);
    auto anexo = computed(u"02"_s);
    ClientDataSet &lines = anexo->cdsGeral;
    EXPECT_EQ(lines.RecordCount(), 25);
    const ExpectedLine rows[] = {
            // The December 2019 commitment never settled is line 3's unprocessed payables; the
            // extra-budgetary allocation and the March settlement are left out; the commitment
            // whose CATEC_STN is of line 3 counts there, not in line 4.
            {3, {800, 0, 0, 0, 0, 0, 0, 100, 100, 900, 1290, 1810}, 5000, 700},
            {4, {0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 300, 300}, 800, 0},
            {1, {800, 0, 200, 0, 0, 0, 0, 100, 100, 900, 3590, 2110}, 7800, 700},
            {12, {0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 400}, 500, 0},
            // Only the items whose competence date lies before March 2019.
            {14, {0, 0, 0, 0, 0, 0, 0, 70, 0, 0, 250, 0}, 320, 0},
            {11, {0, 0, 0, 0, 0, 0, 0, 70, 100, 0, 2250, 400}, 2820, 0},
            {16, {800, 0, 200, 0, 0, 0, 0, 30, 0, 900, 1340, 1710}, 4980, 700},
    };
    for (const ExpectedLine &row : rows)
        expectLine(lines, row);
    ASSERT_TRUE(lines.Locate(u"CODIGO"_s, {Value(0)}));
    EXPECT_DOUBLE_EQ(lines.FieldByName(u"MES12"_s).AsFloat(), 22020);
    EXPECT_DOUBLE_EQ(lines.FieldByName(u"MES1"_s).AsFloat(), 32019);
    EXPECT_EQ(count(u"ANEXO_RGF_01"_s, u"1 = 1"_s), 0);
}

struct ScopeCase
{
    const char *name;
    const char *escopo;
    const char *tipoUG;
    const char *entidade;
    double dtp;
    std::optional<double> perc;
    double maximo;
    double prudencial;
    double alerta;
    // LMT_MAX, LMT_PRU and LMT_ALERT.
    std::array<double, 3> limites;
};

// RCL 100000 (stored), transfers 1000 + 200 of individual and 300 + 100 of bench amendments
// (January and February of 2020 and from March 2019): the adjusted RCL is 98400.
const ScopeCase scopeCases[] = {
        {"Consolidated", "C", "", "", 5680, 5.77, 59040, 56088, 53136, {60, 57, 54}},
        // Without the chamber's line 4.
        {"Executive", "E", "", "", 4880, 4.96, 53136, 50479.2, 47822.4, {54, 51.3, 48.6}},
        {"Legislative", "L", "", "", 800, 0.81, 5904, 5608.8, 5313.6, {6, 5.7, 5.4}},
        // Lines 7 and 15 cancel out.
        {"PensionFund", "UG", "8", "101", 0, 0, 53136, 50479.2, 47822.4, {54, 51.3, 48.6}},
        {"Chamber", "UG", "2", "2", 800, 0.81, 5904, 5608.8, 5313.6, {6, 5.7, 5.4}},
};

class Rgf1ScopeTest : public Rgf1CalculationTest, public testing::WithParamInterface<ScopeCase>
{ };

TEST_P(Rgf1ScopeTest, Lines17To24)
{
    const ScopeCase &scope = GetParam();
    open(u"2020"_s);
    auto anexo = computed(u"02"_s, QString::fromLatin1(scope.escopo),
                          QString::fromLatin1(scope.tipoUG), QString::fromLatin1(scope.entidade));
    ClientDataSet &lines = anexo->cdsGeral;
    const ExpectedLimit limits[] = {
            {17, 100000, std::nullopt},
            {18, 1200, std::nullopt},
            {19, 400, std::nullopt},
            {20, 98400, std::nullopt},
            {21, scope.dtp, scope.perc},
            {22, scope.maximo, scope.limites[0]},
            {23, scope.prudencial, scope.limites[1]},
            {24, scope.alerta, scope.limites[2]},
    };
    for (const ExpectedLimit &limit : limits)
        expectLimit(lines, limit);
}

INSTANTIATE_TEST_SUITE_P(Scopes, Rgf1ScopeTest, testing::ValuesIn(scopeCases),
                         [](const auto &info) { return std::string(info.param.name); });

// An adjusted RCL of 98.401,75 (RCL 100.001,75 less the transfers of 1.600): the executive's
// maximum of 54 % is 53.136,945 and its alert, 90 % of the maximum, 47.823,255; both are
// stored with the upper cent, as a clerk rounds them by hand.
TEST_F(Rgf1CalculationTest, HalfCentLimitsRoundUp)
{
    open(u"2020"_s);
    databases->current().run(u"update ANEXO_RREO_03 set TOTAL = 100001.75 where CODIGO = 29 and "
                             u"MES = '02' and TIPO_RELATORIO = 'RCL'"_s);
    auto anexo = computed(u"02"_s, u"E"_s);
    ClientDataSet &lines = anexo->cdsGeral;
    const ExpectedLimit limits[] = {
            {17, 100001.75, std::nullopt},
            {20, 98401.75, std::nullopt},
            {21, 4880, 4.96},
            {22, 53136.95, 54},
            {23, 50480.10, 51.3},
            {24, 47823.26, 48.6},
    };
    for (const ExpectedLimit &limit : limits)
        expectLimit(lines, limit);
}

// Standard layout 2019, May: line 15 of the previous year reads the pension fund's inactive
// staff for the scopes that include it, whatever their entity condition; nothing for the others.
TEST_F(Rgf1CalculationTest, Standard2019Line15ScopeRule)
{
    open(u"2019"_s);
    // MES1 is June 2018: August 2018 is MES3, September MES4.
    const auto line = [this](const QString &escopo, const QString &tipoUG, int codigo) {
        auto anexo = computed(u"05"_s, escopo, tipoUG, escopo == u"UG" ? u"1"_s : QString());
        EXPECT_TRUE(anexo->cdsGeral.Locate(u"CODIGO"_s, {Value(codigo)}));
        return std::pair(anexo->cdsGeral.FieldByName(u"MES3"_s).AsFloat(),
                         anexo->cdsGeral.FieldByName(u"MES4"_s).AsFloat());
    };
    EXPECT_EQ(line(u"C"_s, QString(), 15), std::pair(500.0, 0.0));
    EXPECT_EQ(line(u"C"_s, QString(), 7), std::pair(500.0, 300.0));
    EXPECT_EQ(line(u"E"_s, QString(), 15), std::pair(500.0, 0.0));
    EXPECT_EQ(line(u"L"_s, QString(), 15), std::pair(0.0, 0.0));
    // One entity of type 8 is taken as the pension fund: the entity filter gives way.
    EXPECT_EQ(line(u"UG"_s, u"8"_s, 15), std::pair(500.0, 0.0));
    EXPECT_EQ(line(u"UG"_s, u"1"_s, 15), std::pair(0.0, 0.0));
    // Line 7 of the entity keeps its own entity filter.
    EXPECT_EQ(line(u"UG"_s, u"8"_s, 7), std::pair(0.0, 300.0));
}

// December: the twelve columns are the accounting year; the competence date compares with 1
// January; the unprocessed payables are the year's commitments less their settlements.
TEST_F(Rgf1CalculationTest, Standard2019December)
{
    open(u"2019"_s);
    auto anexo = computed(u"12"_s);
    ClientDataSet &lines = anexo->cdsGeral;
    const ExpectedLine rows[] = {
            {3, {0, 500, 800, 0, 0, 0, 0, 0, 0, 100, 100, 900}, 2400, 800},
            {14, {0, 0, 0, 0, 0, 0, 0, 0, 0, 70, 0, 0}, 70, 0},
    };
    for (const ExpectedLine &row : rows)
        expectLine(lines, row);
    ASSERT_TRUE(lines.Locate(u"CODIGO"_s, {Value(0)}));
    EXPECT_DOUBLE_EQ(lines.FieldByName(u"MES12"_s).AsFloat(), 122019);
    EXPECT_DOUBLE_EQ(lines.FieldByName(u"MES1"_s).AsFloat(), 12019);
    // 2019 has no bench-amendment line: 18 is the transfers, 19 the adjusted RCL.
    expectLimit(lines, {17, 60000, std::nullopt});
    expectLimit(lines, {18, 250, std::nullopt});
    expectLimit(lines, {19, 59750, std::nullopt});
}

// Without a revenue in either year the RCL is 0: the expense total stands at 0 with no
// percentage (the expense itself is still there) and the limits are 0 at their percentages.
TEST_F(Rgf1CalculationTest, Standard2019WithoutRcl)
{
    open(u"2019"_s);
    for (FixtureDatabase *database : {&databases->current(), &databases->previous()})
        database->run(u"delete from RECEIT"_s);
    databases->current().run(u"update ANEXO_RREO_03 set TOTAL = 0"_s);
    auto anexo = computed(u"12"_s);
    ClientDataSet &lines = anexo->cdsGeral;
    ASSERT_TRUE(lines.Locate(u"CODIGO"_s, {Value(16)}));
    EXPECT_GT(lines.FieldByName(u"TOTAL"_s).AsFloat(), 0);
    const ExpectedLimit limits[] = {
            {17, 0, std::nullopt}, {18, 0, std::nullopt}, {19, 0, std::nullopt},
            {20, 0, std::nullopt}, {21, 0, 60},           {22, 0, 57},
            {23, 0, 54},
    };
    for (const ExpectedLimit &limit : limits)
        expectLimit(lines, limit);
}

TEST_F(Rgf1CalculationTest, MissingAnnex3IsComputedStoredAndThenReused)
{
    open(u"2020"_s);
    ASSERT_EQ(count(u"ANEXO_RREO_03"_s, u"MES = '01'"_s), 0);
    auto first = computed(u"01"_s);
    ASSERT_GT(count(u"ANEXO_RREO_03"_s, u"MES = '01' AND ANO = '2020' AND LAYOUT_STN = 'S'"_s), 0);
    Query stored(databases->current().connection(),
                 u"select TOTAL from ANEXO_RREO_03 where CODIGO = 29 and MES = '01'"_s);
    stored.execute();
    ASSERT_TRUE(stored.next());
    expectLimit(first->cdsGeral, {17, stored.value(0).toDouble(), std::nullopt});
    stored.close();

    // The stored month is what the next run reads, not a fresh calculation.
    databases->current().run(
            u"update ANEXO_RREO_03 set TOTAL = 12345 where CODIGO = 29 and MES = '01'"_s);
    const int rows = count(u"ANEXO_RREO_03"_s, u"1 = 1"_s);
    auto second = computed(u"01"_s);
    expectLimit(second->cdsGeral, {17, 12345, std::nullopt});
    EXPECT_EQ(count(u"ANEXO_RREO_03"_s, u"1 = 1"_s), rows);
}

TEST_F(Rgf1CalculationTest, NoPreviousYearAndNoTypedRowsIsRefused)
{
    open(u"2020"_s, FiscalDatabases::PreviousYear::Absent);
    auto anexo = module(u"02"_s);
    EXPECT_FALSE(anexo->CALCULA_ANEXO_RGF1(true));
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages().first().text,
              u"A base de 2019, bem como os valores digitados não foram encontrados. Por favor, "
              u"digite os valores do ano anterior na aba Digitação -> Digitação para "
              u"Preenchimento de Dados do Exercício Anterior."_s);
    EXPECT_EQ(messages.messages().first().type, Message::Type::Warning);
}

// Without the previous year's database its months and its transfers come from the typed rows
// of the scope.
TEST_F(Rgf1CalculationTest, TypedPreviousYearRows)
{
    open(u"2020"_s, FiscalDatabases::PreviousYear::Absent);
    databases->current().run(
            u"insert into ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, LAYOUT_STN, MES3, MES12) "
            "values (3, '12', '2019', 'C', 'S', 30, 1200)"_s);
    databases->current().run(
            u"insert into ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, LAYOUT_STN, MES2, MES4) "
            "values (18, '12', '2019', 'C', 'S', 70, 11)"_s);
    auto anexo = computed(u"02"_s);
    expectLine(anexo->cdsGeral, {3, {30, 0, 0, 0, 0, 0, 0, 0, 0, 1200, 1290, 1810}, 4330, 700});
    // MES3 to MES12 of the typed transfers line: 11, and January 2020's 1000.
    expectLimit(anexo->cdsGeral, {18, 1011, std::nullopt});
}

TEST_F(Rgf1CalculationTest, ChamberDatabaseReadsItsTypedRcl)
{
    open(u"2020"_s);
    databases->current().run(u"update CADCLI set EMPRESA = 2"_s);
    databases->current().run(u"delete from ANEXO_RREO_03"_s);
    auto refused = module(u"02"_s);
    EXPECT_FALSE(refused->CALCULA_ANEXO_RGF1(true));
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages().first().text,
              u"Não Foram encontrados os valores digitados da RCL para a Camara.\r Por favor, "
              u"digite os valores na aba Digitação -> Digitação para Preenchimento de Dados do "
              u"Exercício Anterior."_s);

    databases->current().run(u"insert into ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, "
                             "TIPO_RELATORIO, MES2, TOTAL) values (1, '12', '2020', 'S', 'RCL', "
                             "77000, 1)"_s);
    databases->current().run(u"insert into ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, "
                             "TIPO_RELATORIO, MES1, MES2, MES3) values (1, '12', '2020', 'S', "
                             "'TRANSF', 10, 20, 400)"_s);
    databases->current().run(u"insert into ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, "
                             "TIPO_RELATORIO, MES2, MES3, MES12) values (1, '12', '2019', 'S', "
                             "'TRANSF', 900, 5, 7)"_s);
    auto anexo = computed(u"02"_s);
    // The chamber's limits whatever the scope; annex III is never computed.
    expectLimit(anexo->cdsGeral, {17, 77000, std::nullopt});
    expectLimit(anexo->cdsGeral, {18, 42, std::nullopt});
    expectLimit(anexo->cdsGeral, {20, 76958, std::nullopt});
    expectLimit(anexo->cdsGeral, {22, 4617.48, 6});
    EXPECT_EQ(count(u"ANEXO_RREO_03"_s, u"MES = '02'"_s), 0);
}

TEST_F(Rgf1CalculationTest, StoringReplacesTheMonthInOneTransaction)
{
    open(u"2020"_s);
    databases->current().run(u"insert into ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, "
                             "LAYOUT_STN, TOTAL) values (3, '02', '2020', 'C', 'S', -1)"_s);
    databases->current().run(u"insert into ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, "
                             "LAYOUT_STN, TOTAL) values (3, '02', '2020', 'E', 'S', -2)"_s);
    const QString month = u"MES = '02' AND ANO = '2020' AND LAYOUT_STN = 'S'"_s;
    // In memory: nothing deleted, nothing stored.
    auto memory = module(u"02"_s, u"C"_s, QString(), QString(), true);
    EXPECT_TRUE(memory->CALCULA_ANEXO_RGF1(true));
    EXPECT_EQ(count(u"ANEXO_RGF_01"_s, month), 2);

    auto stored = module(u"02"_s, u"C"_s, QString(), QString(), true);
    EXPECT_TRUE(stored->CALCULA_ANEXO_RGF1(false));
    EXPECT_FALSE(stored->cdsGeral.Active());
    EXPECT_EQ(count(u"ANEXO_RGF_01"_s, month + u" AND TIPO_ENTIDADE = 'C'"_s), 25);
    EXPECT_EQ(count(u"ANEXO_RGF_01"_s, month + u" AND TOTAL < 0"_s), 1);
    EXPECT_EQ(count(u"ANEXO_RGF_01"_s, month + u" AND CODIGO = 16 AND TOTAL = 4980"_s), 1);
}

} // namespace

namespace {

// The "RE" part of a statement reads the commitment as Z (allocation Y) in its subtraction and
// as A in its own sum; the resource test follows the commitment there.
TEST(Rgf1StatementTest, UnprocessedPayablesPartRenamesTheCondition)
{
    AnexoRgf1Settings settings;
    settings.vAno = 2020;
    settings.vLayoutStn = u"S"_s;
    settings.MES = u"02"_s;
    settings.MESES_ANO_ANTERIOR = u"03"_s;
    settings.FILTRO_RESTOS = u" (2019) "_s;
    settings.FILTRO_EMPRESA = u"AND C.EMPRESA = '101' "_s;
    const QString sql = TDmMontaAnexoRgf1::GetFiltro(settings, 15, true, u"<="_s, u"02"_s);
    const QString settled = sql.section(u"UNION ALL"_s, 0, 0);
    const QString subtracted = sql.section(u"UNION ALL"_s, 1).section(u"AS VALORMES"_s, 0, 0);
    const QString committed = sql.section(u"AS VALORMES"_s, 1);
    EXPECT_TRUE(settled.contains(u"COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.90.92.05%'"_s));
    EXPECT_TRUE(settled.contains(u"C.FONTE_STN LIKE '_.410%'"_s));
    EXPECT_TRUE(
            settled.contains(u"AND EXTRACT(MONTH FROM A.DATAE) <= '02' AND C.EMPRESA = '101' "_s));
    EXPECT_TRUE(subtracted.contains(u"COALESCE(Z.CATEC_STN, Z.CATEC) LIKE '3.1.90.01%'"_s));
    EXPECT_TRUE(subtracted.contains(u"Z.FONTE_STN LIKE '_.420%'"_s));
    EXPECT_TRUE(subtracted.contains(u"(2019)  AND Y.EMPRESA = '101' ) "_s));
    EXPECT_FALSE(subtracted.contains(u"C."_s));
    EXPECT_TRUE(committed.contains(u"COALESCE(A.CATEC_STN, A.CATEC) LIKE '3.1.90.01%'"_s));
    EXPECT_TRUE(committed.contains(u"A.FONTE_STN LIKE '_.410%'"_s));
    EXPECT_TRUE(committed.contains(u"(2019)  AND C.EMPRESA = '101' ORDER BY 1"_s));
    // Line 14's competence restriction: before March 2019; December's: before 2020.
    EXPECT_TRUE(TDmMontaAnexoRgf1::GetFiltro(settings, 14, false, u">="_s, u"03"_s)
                        .contains(u" AND B.DT_APURACAO < '01.03.2019' GROUP BY 1"_s));
    settings.MESES_ANO_ANTERIOR = u"13"_s;
    EXPECT_TRUE(TDmMontaAnexoRgf1::GetFiltro(settings, 14, true, u"<="_s, u"12"_s)
                        .contains(u" AND B.DT_APURACAO < '01.01.2020' "_s));
    EXPECT_TRUE(TDmMontaAnexoRgf1::GetFiltro(settings, 16, true, u"<="_s, u"12"_s).isEmpty());
}

} // namespace
