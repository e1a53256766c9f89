/*
 * Checks the annex III calculation of TDM_RREO_ANEXO3 against fixture databases, line by line and
 * month by month. Each test first calls open, which builds the current and previous year's
 * databases, sets the year in CADCLI.MEXER and attaches both to dm. Only then can module or
 * computed build the annex over dm's two connections. computed keeps the rows in cdsGeral, where
 * CODIGO locates each line, while stored counts what a storing run left in ANEXO_RREO_03. messages
 * collects the warnings the annex raises.
 */
#include "FiscalDatabases.h"
#include "RecordingMessageSink.h"
#include "googletest.h"

#include "platform/db/Query.h"
#include "reports/TDM_RREO_ANEXO3.h"
#include "shell/Tdm.h"

#include <array>
#include <map>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using Months = std::array<double, 12>;

// One expected annex line: codigo is the CODIGO located, months the MES1 to MES12 columns in
// order, total the TOTAL and dotAtual the DOT_ATUAL.
struct Expected
{
    int codigo;
    Months months;
    double total;
    double dotAtual;
};

// The fixture's two years: the current year's database (anexo3.sql) with the year set by the
// test, and the previous year's (anexo3_anterior.sql) or none.
class Anexo3CalculationTest : public testing::Test
{
protected:
    void open(const QString &ano,
              FiscalDatabases::PreviousYear previous = FiscalDatabases::PreviousYear::Present)
    {
        databases = std::make_unique<FiscalDatabases>(
                QStringList {u"basic.sql"_s, u"anexo3.sql"_s}, previous,
                QStringList {u"basic.sql"_s, u"anexo3_anterior.sql"_s});
        // MEXER holds the year as text; the twelve-month window of each calculation ends in the
        // reference month of that year.
        databases->current().run(u"update CADCLI set MEXER = '"_s + ano + u"'"_s);
        // attach is what gives dm.Conexao and dm.ConexaoAnt, which module reads, so open must come
        // before module or computed.
        databases->attach(dm);
    }

    std::unique_ptr<TDM_RREO_ANEXO3> module(const QString &mes, int divisor = 1, bool apaga = false)
    {
        // mes is the two-digit reference month and divisor scales the amounts, 1000 giving
        // thousands; apaga is true in each test that looks at what a run does to the month's
        // stored rows.
        return std::make_unique<TDM_RREO_ANEXO3>(dm.Conexao, dm.ConexaoAnt, mes, u"S"_s, apaga,
                                                 divisor, false, false);
    }

    // Computes in memory; the rows stay in cdsGeral.
    std::unique_ptr<TDM_RREO_ANEXO3> computed(const QString &mes, int divisor = 1)
    {
        auto anexo = module(mes, divisor);
        // EXPECT rather than ASSERT, so a failed calculation still hands back the module and the
        // row checks that follow report what is missing.
        EXPECT_TRUE(anexo->CALCULA_ANEXO3(QString(), true));
        return anexo;
    }

    static void expectRow(ClientDataSet &lines, const Expected &row)
    {
        // Labels each failure inside with the line's code; the ASSERT below ends only this helper,
        // not the test.
        SCOPED_TRACE(row.codigo);
        ASSERT_TRUE(lines.Locate(u"CODIGO"_s, {Value(row.codigo)}));
        for (int column = 1; column <= 12; ++column)
            EXPECT_DOUBLE_EQ(lines.FieldByName(u"MES%1"_s.arg(column)).AsFloat(),
                             row.months[column - 1])
                    << "MES" << column;
        EXPECT_DOUBLE_EQ(lines.FieldByName(u"TOTAL"_s).AsFloat(), row.total);
        EXPECT_DOUBLE_EQ(lines.FieldByName(u"DOT_ATUAL"_s).AsFloat(), row.dotAtual);
    }

    // The month-label row: month and year of each column, MES12 the reference month.
    static void expectLabels(ClientDataSet &lines, const Months &labels)
    {
        // Each label packs month and year as month times 10000 plus year: 42019 is April 2019,
        // 12020 January 2020.
        ASSERT_TRUE(lines.Locate(u"CODIGO"_s, {Value(0)}));
        EXPECT_EQ(lines.FieldByName(u"FILTRO"_s).AsString(), u"MES"_s);
        EXPECT_EQ(lines.FieldByName(u"DESCRICAO"_s).AsString(), u"MESES"_s);
        for (int column = 1; column <= 12; ++column)
            EXPECT_DOUBLE_EQ(lines.FieldByName(u"MES%1"_s.arg(column)).AsFloat(),
                             labels[column - 1])
                    << "MES" << column;
    }

    static double total(ClientDataSet &lines, int codigo)
    {
        // When the code is missing, the failure is recorded and the TOTAL read is that of
        // whichever record is current.
        EXPECT_TRUE(lines.Locate(u"CODIGO"_s, {Value(codigo)}));
        return lines.FieldByName(u"TOTAL"_s).AsFloat();
    }

    int stored(const QString &condition)
    {
        Query query(databases->current().connection(),
                    u"select count(*) from ANEXO_RREO_03 where "_s + condition);
        query.execute();
        // count(*) always yields one row, so the result of next is not checked.
        query.next();
        return query.value(0).toInt();
    }

    RecordingMessageSink messages;
    std::unique_ptr<FiscalDatabases> databases;
    Tdm dm;
};

// A March 2020 window runs from April 2019, so MES1 to MES9 come from the previous year's database
// and MES10 to MES12 from the current one; the 34 rows include the code 0 label row.
TEST_F(Anexo3CalculationTest, Standard2020March)
{
    open(u"2020"_s);
    auto anexo = computed(u"03"_s);
    ClientDataSet &lines = anexo->cdsGeral;
    EXPECT_EQ(lines.RecordCount(), 34);
    expectLabels(lines, {42019, 52019, 62019, 72019, 82019, 92019, 102019, 112019, 122019, 12020,
                         22020, 32020});
    // MES1 is April 2019, MES9 December 2019, MES10 January 2020, MES12 March 2020.
    const Expected rows[] = {
            {3, {0, 0, 0, 0, 0, 0, 0, 0, 400, 100, 0, 220}, 720, 5500},
            {8, {0, 0, 300, 0, 0, 0, 0, 0, 0, 0, 80, 350}, 730, 0},
            {10, {0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 10}, 15, 0},
            {11, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20}, 20, 0},
            {16, {0, 0, 0, 0, 0, 0, 0, 0, 1000, 1000, 0, 1000}, 3000, 0},
            {26, {0, 0, 300, 0, 0, 0, 0, 0, 0, 0, 0, 300}, 600, 0},
            {28, {0, 0, 0, 0, 0, 0, 0, 0, 200, 200, 0, 0}, 400, 0},
            {30, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60}, 60, 0},
            {2, {0, 0, 0, 0, 0, 0, 0, 0, 400, 100, 0, 220}, 720, 5500},
            {15, {0, 0, 0, 0, 0, 0, 0, 0, 1000, 1000, 0, 1060}, 3060, 0},
            {1, {0, 0, 300, 0, 0, 0, 0, 0, 1405, 1100, 80, 1660}, 4545, 5500},
            {25, {0, 0, 300, 0, 0, 0, 0, 0, 200, 200, 0, 300}, 1000, 0},
            {29, {0, 0, 0, 0, 0, 0, 0, 0, 1205, 900, 80, 1360}, 3545, 5500},
            {31, {0, 0, 0, 0, 0, 0, 0, 0, 1205, 900, 80, 1300}, 3485, 5500},
            {33, {0, 0, 0, 0, 0, 0, 0, 0, 1205, 900, 80, 1300}, 3485, 5500},
    };
    // Code 29 is code 1 less code 25, so its MES9 is 1405 - 200 = 1205 and its total 4545 - 1000 =
    // 3545; codes 31 and 33 take code 30's 60 off that, 1360 - 60 = 1300 in MES12 and 3485 in all.
    for (const Expected &row : rows)
        expectRow(lines, row);
    ASSERT_TRUE(lines.Locate(u"CODIGO"_s, {Value(29)}));
    EXPECT_EQ(lines.FieldByName(u"DESCRICAO"_s).AsString(),
              u"RECEITA CORRENTE LÍQUIDA (I)-(II) "_s);
    EXPECT_EQ(lines.FieldByName(u"TIPO_IMPRESSAO"_s).AsString(), u"2"_s);
    // A run that only computes leaves ANEXO_RREO_03 empty.
    EXPECT_EQ(stored(u"1 = 1"_s), 0);
}

TEST_F(Anexo3CalculationTest, Standard2019May)
{
    open(u"2019"_s);
    auto anexo = computed(u"05"_s);
    ClientDataSet &lines = anexo->cdsGeral;
    EXPECT_EQ(lines.RecordCount(), 30);
    expectLabels(lines, {62018, 72018, 82018, 92018, 102018, 112018, 122018, 12019, 22019, 32019,
                         42019, 52019});
    // MES1 is June 2018, MES7 December 2018, MES8 January 2019, MES12 May 2019.
    const Expected rows[] = {
            {3, {0, 0, 0, 0, 0, 0, 400, 100, 0, 220, 999, 0}, 1719, 5570},
            {8, {300, 0, 0, 0, 0, 0, 0, 0, 80, 350, 0, 0}, 730, 0},
            {10, {0, 0, 0, 0, 0, 0, 5, 0, 0, 10, 0, 0}, 15, 0},
            {11, {0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0}, 20, 0},
            {16, {0, 0, 0, 0, 0, 0, 1000, 1000, 0, 1000, 0, 0}, 3000, 0},
            {23, {0, 0, 0, 0, 0, 0, 0, 0, 0, 60, 0, 0}, 60, 0},
            {26, {0, 0, 0, 0, 0, 0, 0, 0, 0, 300, 0, 0}, 300, 0},
            {28, {0, 0, 0, 0, 0, 0, 200, 200, 0, 0, 0, 0}, 400, 0},
    };
    for (const Expected &row : rows)
        expectRow(lines, row);
    // Code 1 sums codes 2, 8, 9 and 15: 1719 + 730 + 35 + 3060 = 5544. Code 9 is codes 10 and 11,
    // 15 + 20 = 35, code 25 is codes 26 and 28, 300 + 400 = 700, and code 29 is 5544 - 700 = 4844.
    const std::map<int, double> totals {{2, 1719}, {9, 35},   {15, 3060},
                                        {1, 5544}, {25, 700}, {29, 4844}};
    for (const auto &[codigo, expected] : totals)
        EXPECT_DOUBLE_EQ(total(lines, codigo), expected) << codigo;
    EXPECT_FALSE(lines.Locate(u"CODIGO"_s, {Value(30)}));
    ASSERT_TRUE(lines.Locate(u"CODIGO"_s, {Value(29)}));
    EXPECT_EQ(lines.FieldByName(u"TIPO_IMPRESSAO"_s).AsString(), u"1"_s);
}

TEST_F(Anexo3CalculationTest, WindowOfDecemberAndOfJanuary)
{
    open(u"2020"_s);
    // December: the twelve months of the year; the previous year gives nothing.
    auto december = computed(u"12"_s);
    // Code 3's 1319 is 100 + 220 + 999 from January, March and April 2020.
    expectRow(december->cdsGeral, {3, {100, 0, 220, 999, 0, 0, 0, 0, 0, 0, 0, 0}, 1319, 5570});
    expectLabels(december->cdsGeral, {12020, 22020, 32020, 42020, 52020, 62020, 72020, 82020, 92020,
                                      102020, 112020, 122020});
    // January: February to December of the previous year, March's collection included.
    auto january = computed(u"01"_s);
    // The January 2020 window starts in February 2019: 77 + 400 + 100 = 577.
    expectRow(january->cdsGeral, {3, {0, 77, 0, 0, 0, 0, 0, 0, 0, 0, 400, 100}, 577, 5000});
    expectLabels(january->cdsGeral, {22019, 32019, 42019, 52019, 62019, 72019, 82019, 92019, 102019,
                                     112019, 122019, 12020});
}

// With no previous-year database, typed ANEXO_RREO_03 rows of 2019 supply the months before the
// current year.
TEST_F(Anexo3CalculationTest, TypedPreviousYearRowsStandInForTheMissingDatabase)
{
    open(u"2020"_s, FiscalDatabases::PreviousYear::Absent);
    // The latest typed row of the line; a TRANSF row of a later month is not the statement's.
    databases->current().run(
            u"insert into ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, MES4, "
            "MES12) values (3, '06', '2019', 'S', 'RECEITA', 1, 2)"_s);
    databases->current().run(
            u"insert into ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, MES4, "
            "MES12) values (3, '11', '2019', 'S', 'RECEITA', 11, 400)"_s);
    databases->current().run(
            u"insert into ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, MES4, "
            "MES12) values (3, '12', '2019', 'S', 'TRANSF', 9000, 9000)"_s);
    // Typed amounts keep their own sign, also on the FUNDEB formation line.
    databases->current().run(
            u"insert into ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, MES12) "
            "values (28, '11', '2019', 'S', 'RECEITA', 150)"_s);
    // Only the month '11' RECEITA row counts: its MES4 of 11 lands in MES1 and its MES12 of 400 in
    // MES9, so code 3 totals 11 + 400 + 100 + 220 = 731, with nothing from the '06' row or the
    // TRANSF row's 9000. Code 28's typed 150 takes MES9 beside the current year's 200: 350.
    auto anexo = computed(u"03"_s);
    expectRow(anexo->cdsGeral, {3, {11, 0, 0, 0, 0, 0, 0, 0, 400, 100, 0, 220}, 731, 5500});
    expectRow(anexo->cdsGeral, {28, {0, 0, 0, 0, 0, 0, 0, 0, 150, 200, 0, 0}, 350, 0});
    // Typed rows stand in without any warning.
    EXPECT_TRUE(messages.messages().isEmpty());
}

// Neither a database nor typed rows for 2019: the calculation fails with one warning.
TEST_F(Anexo3CalculationTest, NoPreviousYearAtAllIsRefused)
{
    open(u"2020"_s, FiscalDatabases::PreviousYear::Absent);
    databases->current().run(
            u"insert into ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO) values (3, "
            "'03', '2020', 'S', 'RECEITA')"_s);
    auto anexo = module(u"03"_s, 1, true);
    EXPECT_FALSE(anexo->CALCULA_ANEXO3(QString(), false));
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages().first().type, Message::Type::Warning);
    EXPECT_EQ(messages.messages().first().text,
              u"A base de 2019, bem como os valores digitados não foram encontrados.\rPor favor, "
              "digite os valores do ano anterior DO ANEXO III na aba Digitação -> Digitação para "
              "Preenchimento de Dados do Exercício Anterior."_s);
    // The 2020 row inserted above survives the refused run although apaga was true.
    EXPECT_EQ(stored(u"1 = 1"_s), 1);
}

TEST_F(Anexo3CalculationTest, ThousandsRoundEachMonthBeforeTheTotal)
{
    open(u"2020"_s);
    databases->current().run(u"insert into RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) values "
                             "(140, 1, '1400.00.1.1.00.00.00.00', 'N', 0)"_s);
    databases->current().run(u"insert into RECEIT (FICHA, DTREC, DTLAN, VAREC) values (140, "
                             "'2020-01-05', '2020-01-05', 1004.90)"_s);
    databases->current().run(u"insert into RECEIT (FICHA, DTREC, DTLAN, VAREC) values (140, "
                             "'2020-02-05', '2020-02-05', 1004.90)"_s);
    auto anexo = computed(u"03"_s, 1000);
    // Each month's 1004.90 / 1000 rounds to 1 in MES10 and MES11, January and February 2020, and
    // TOTAL is the sum of the rounded months, 2.
    expectRow(anexo->cdsGeral, {12, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0}, 2, 0});
}

TEST_F(Anexo3CalculationTest, AStoringRunReplacesTheMonthsRows)
{
    open(u"2020"_s);
    databases->current().run(
            u"insert into ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO) values (3, "
            "'03', '2020', 'S', 'RECEITA')"_s);
    databases->current().run(
            u"insert into ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO) values (1, "
            "'03', '2020', 'S', 'TRANSF')"_s);
    auto anexo = module(u"03"_s, 1, true);
    // A storing run, with the second argument false, writes the rows and closes cdsGeral.
    EXPECT_TRUE(anexo->CALCULA_ANEXO3(QString(), false));
    EXPECT_FALSE(anexo->cdsGeral.Active());
    // The month's old RECEITA row gives way to the 34 computed rows, while the TRANSF row of the
    // same month stays.
    EXPECT_EQ(stored(u"MES = '03' and ANO = '2020' and TIPO_RELATORIO = 'RECEITA'"_s), 34);
    EXPECT_EQ(stored(u"TIPO_RELATORIO = 'TRANSF'"_s), 1);
    // The stored rows hold what the in-memory run shows: code 29's 3545 and the label row running
    // from 42019 to 32020.
    EXPECT_EQ(stored(u"CODIGO = 29 and TOTAL = 3545 and LAYOUT_STN = 'S' and FILTRO = 'SOMA'"_s),
              1);
    EXPECT_EQ(stored(u"CODIGO = 0 and MES1 = 42019 and MES12 = 32020 and FILTRO = 'MES'"_s), 1);
}

TEST_F(Anexo3CalculationTest, ARunThatDoesNotStoreDeletesNothing)
{
    open(u"2020"_s);
    databases->current().run(
            u"insert into ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO) values (3, "
            "'03', '2020', 'S', 'RECEITA')"_s);
    auto anexo = module(u"03"_s, 1, true);
    // Computing only, even with apaga true, leaves the existing row in place.
    EXPECT_TRUE(anexo->CALCULA_ANEXO3(QString(), true));
    EXPECT_EQ(anexo->cdsGeral.RecordCount(), 34);
    EXPECT_EQ(stored(u"1 = 1"_s), 1);
}

TEST_F(Anexo3CalculationTest, ARefusedRowStoresNothing)
{
    open(u"2020"_s);
    databases->current().run(
            u"insert into ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO) values (3, "
            "'03', '2020', 'S', 'RECEITA')"_s);
    databases->current().run(
            u"alter table ANEXO_RREO_03 add constraint CK_NO_33 check (CODIGO <> 33)"_s);
    auto anexo = module(u"03"_s, 1, true);
    EXPECT_FALSE(anexo->CALCULA_ANEXO3(QString(), false));
    EXPECT_FALSE(messages.messages().isEmpty());
    // The month's old row is still the only one stored; none of the computed rows remain after the
    // failure.
    EXPECT_EQ(stored(u"1 = 1"_s), 1);
}

} // namespace
