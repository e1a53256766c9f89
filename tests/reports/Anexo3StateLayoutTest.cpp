/*
 * Checks the state layouts of TDM_RREO_ANEXO3 by computing reference month "03" over fixture
 * databases and comparing the rows it leaves in cdsGeral, located by CODIGO. Each test calls
 * open() first, which builds the current and previous-year fixtures and stamps the client's state
 * and year. It then adds PARAMSTN parameters with paramStn() or XMLFORFILES account lists with
 * storeList(), and only then calls computed(), which reads them. The parameterized suites vary the
 * Piauí lists, the Rondônia parameters and the list files placed beside the program. The recording
 * message sink is counted to tell warnings and refusals from clean runs.
 */
#include "AccountListFile.h"
#include "FiscalDatabases.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "reports/ReportFileStore.h"
#include "reports/TDM_RREO_ANEXO3.h"
#include "shell/ProgramFolder.h"
#include "shell/Tdm.h"

#include <QDir>

#include <map>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A line's expected months by column (MES1 to MES12; the others 0) and TOTAL. With reference
// month "03", MES3 is June, MES4 July, MES8 November and MES9 December of the previous year,
// MES10 to MES12 January to March.
struct Expected
{
    // Line code the row is located by; expectRows() stops checking this row if no row has it.
    int codigo;
    // Keyed by column number 1 to 12; a missing key means that MES column must be exactly 0.
    std::map<int, double> months;
    double total;
    // Defaults to 0, so a row written without it also asserts that DOT_ATUAL is empty.
    double dotAtual = 0;
};

// The state layouts over anexo3_estados.sql and its previous year, the client's state and year
// set per test, reference month "03", the state layout ("N").
class Anexo3StateLayoutTest : public testing::Test
{
protected:
    // Replaces any earlier fixtures, loads the state fixture over basic.sql for both years and
    // leaves out the previous year when previous is Absent. attach(dm) runs last, after the client
    // row has been updated.
    void open(const QString &uf, const QString &ano,
              FiscalDatabases::PreviousYear previous = FiscalDatabases::PreviousYear::Present)
    {
        databases = std::make_unique<FiscalDatabases>(
                QStringList {u"basic.sql"_s, u"anexo3_estados.sql"_s}, previous,
                QStringList {u"basic.sql"_s, u"anexo3_estados_anterior.sql"_s});
        // The update has no WHERE, so every CADCLI row takes the state and year; both are
        // formatted straight into the SQL text.
        databases->current().run(u"update CADCLI set EST = '%1', MEXER = '%2'"_s.arg(uf, ano));
        databases->attach(dm);
    }

    // Adds one PARAMSTN row to whichever fixture is passed. The RO CONTR cases depend on that
    // choice: the current year for 2019, the previous year for 2020. Empty strings are passed as
    // they are; IrrfEmpty uses them.
    static void paramStn(FixtureDatabase &database, const QString &irrf, const QString &pacs,
                         const QString &reDesp, const QString &contr)
    {
        database.run(u"insert into PARAMSTN (IRRF, PACS, PACS_RE_DESP, CONTR) values ('%1', '%2', "
                     "'%3', '%4')"_s.arg(irrf, pacs, reDesp, contr));
    }

    // Writes one XMLFORFILES row named nome, holding contas packed by AccountListFile::packet. An
    // empty contas still writes a row, which is what separates the Empty case from
    // PiauiWithoutItsListIsRefused.
    static void storeList(FixtureDatabase &database, const QString &nome, const QString &contas)
    {
        // The insert runs inside a transaction that is committed before returning, so the list is
        // stored before computed() runs.
        TransactionGuard transaction(database.connection());
        Query insert(database.connection(),
                     u"insert into XMLFORFILES (NOMEARQUIVO, ARQUIVO) values (?, ?)"_s);
        insert.bindAll({nome, AccountListFile::packet(contas)});
        insert.execute();
        transaction.commit();
    }

    // Computes month "03" in memory; the rows stay in cdsGeral.
    std::unique_ptr<TDM_RREO_ANEXO3> computed(bool expected = true)
    {
        // Uses dm's current and previous connections, month "03" and layout "N"; the remaining
        // arguments are fixed for every test here.
        auto anexo = std::make_unique<TDM_RREO_ANEXO3>(dm.Conexao, dm.ConexaoAnt, u"03"_s, u"N"_s,
                                                       false, 1, false, false);
        // expected is false only for the refusal tests. EXPECT rather than ASSERT, so the object
        // is still returned and its messages and rows can be checked.
        EXPECT_EQ(anexo->CALCULA_ANEXO3(QString(), true), expected);
        return anexo;
    }

    static void expectRows(ClientDataSet &lines, std::initializer_list<Expected> rows)
    {
        for (const Expected &row : rows) {
            SCOPED_TRACE(row.codigo);
            // A failed ASSERT returns from this helper only, so the later rows of the list go
            // unchecked but the test body continues.
            ASSERT_TRUE(lines.Locate(u"CODIGO"_s, {Value(row.codigo)}));
            for (int column = 1; column <= 12; ++column) {
                const auto found = row.months.find(column);
                EXPECT_DOUBLE_EQ(lines.FieldByName(u"MES%1"_s.arg(column)).AsFloat(),
                                 found == row.months.end() ? 0.0 : found->second)
                        << "MES" << column;
            }
            EXPECT_DOUBLE_EQ(lines.FieldByName(u"TOTAL"_s).AsFloat(), row.total);
            EXPECT_DOUBLE_EQ(lines.FieldByName(u"DOT_ATUAL"_s).AsFloat(), row.dotAtual);
        }
    }

    // Returns TOTAL of the row with that code. If Locate fails, the failure is recorded and a
    // TOTAL is still read and returned.
    static double total(ClientDataSet &lines, int codigo)
    {
        EXPECT_TRUE(lines.Locate(u"CODIGO"_s, {Value(codigo)}));
        return lines.FieldByName(u"TOTAL"_s).AsFloat();
    }

    // Declared first, so it is constructed before databases and dm and destroyed after them.
    RecordingMessageSink messages;
    // Null until open() runs, so paramStn, storeList and previous() calls must follow open().
    std::unique_ptr<FiscalDatabases> databases;
    Tdm dm;
};

TEST_F(Anexo3StateLayoutTest, SaoPaulo2019NegatesLine13)
{
    open(u"SP"_s, u"2019"_s);
    auto anexo = computed();
    ClientDataSet &lines = anexo->cdsGeral;
    EXPECT_EQ(lines.RecordCount(), 16);
    expectRows(lines, {{1, {{9, 400}, {10, 100}, {11, 50}, {12, 200}}, 750},
                       // The older RPPS codes in the previous year.
                       {10, {{3, 300}, {12, 300}}, 600},
                       // The FUNDEB formation deductions against any revenue, negated: the February
                       // reversal lowers the line.
                       {13, {{9, 200}, {10, 200}, {11, -60}}, 340},
                       {9, {{3, 300}, {8, 13}, {9, 1502}, {10, 1250}, {11, 165}, {12, 1803}}, 5033},
                       {14, {{3, 300}, {9, 200}, {10, 200}, {11, -60}, {12, 370}}, 1010},
                       {15, {{8, 13}, {9, 1302}, {10, 1050}, {11, 225}, {12, 1433}}, 4023}});
}

TEST_F(Anexo3StateLayoutTest, SaoPaulo2020NegatesLine14AndTakesTheGroups800And900)
{
    open(u"SP"_s, u"2020"_s);
    auto anexo = computed();
    ClientDataSet &lines = anexo->cdsGeral;
    EXPECT_EQ(lines.RecordCount(), 20);
    expectRows(lines,
               {{14, {{9, 200}, {10, 200}, {11, -60}}, 340},
                {16, {{12, 25}}, 25},
                {18, {{11, 35}}, 35},
                {1, {{3, 300}, {8, 13}, {9, 1502}, {10, 1250}, {11, 165}, {12, 1803}}, 5033},
                {10, {{9, 200}, {10, 200}, {11, -60}, {12, 370}}, 710},
                {15, {{3, 300}, {8, 13}, {9, 1302}, {10, 1050}, {11, 225}, {12, 1433}}, 4323},
                {17, {{3, 300}, {8, 13}, {9, 1302}, {10, 1050}, {11, 225}, {12, 1408}}, 4298},
                {19, {{3, 300}, {8, 13}, {9, 1302}, {10, 1050}, {11, 190}, {12, 1408}}, 4263}});
}

TEST_F(Anexo3StateLayoutTest, RioGrandeDoSulWithItsFundebLoss)
{
    open(u"RS"_s, u"2020"_s);
    auto anexo = computed();
    ClientDataSet &lines = anexo->cdsGeral;
    EXPECT_EQ(lines.RecordCount(), 22);
    expectRows(
            lines,
            {{1, {{3, 300}, {4, 16}, {8, 13}, {9, 1502}, {10, 1250}, {11, 182}, {12, 1803}}, 5066},
             // Every deduction record against a revenue of group 1, the 95 ones included.
             {2, {{9, -200}, {10, -200}, {11, 58}}, -342},
             {3, {{4, 16}, {11, 65}, {12, 300}}, 381},
             {50, {{3, 300}, {8, 13}, {9, 1302}, {10, 1050}, {11, 175}, {12, 1503}}, 4343},
             // FUNDEB receipts of origin 175801 and the 95 deductions of resource 0031: February's
             // receipt and reversal of 60 both count.
             {51, {{9, -110}, {10, -50}, {11, 120}, {12, 80}}, 40},
             {52, {{3, 300}, {8, 13}, {9, 1412}, {10, 1100}, {11, 55}, {12, 1423}}, 4303},
             {53, {{12, 25}}, 25},
             {54, {{3, 300}, {8, 13}, {9, 1412}, {10, 1100}, {11, 55}, {12, 1398}}, 4278}});
    // No forecast anywhere.
    for (lines.First(); !lines.Eof(); lines.Next())
        EXPECT_EQ(lines.FieldByName(u"DOT_ATUAL"_s).AsFloat(), 0.0);
    // The description is compared exactly, including its trailing blank.
    ASSERT_TRUE(lines.Locate(u"CODIGO"_s, {Value(52)}));
    EXPECT_EQ(lines.FieldByName(u"DESCRICAO"_s).AsString(),
              u"RECEITA CORRENTE LÍQUIDA (V = III + IV) "_s);
}

TEST_F(Anexo3StateLayoutTest, GoiasHasOnePatrimonialLineAndNegatesLine26)
{
    open(u"GO"_s, u"2020"_s);
    auto anexo = computed();
    ClientDataSet &lines = anexo->cdsGeral;
    EXPECT_EQ(lines.RecordCount(), 32);
    expectRows(
            lines,
            {{9, {{12, 40}}, 40},
             {26, {{9, 200}, {10, 200}, {11, -60}}, 340},
             {1, {{3, 300}, {8, 13}, {9, 1502}, {10, 1250}, {11, 165}, {12, 1803}}, 5033, 1000},
             {27, {{3, 300}, {8, 13}, {9, 1302}, {10, 1050}, {11, 225}, {12, 1433}}, 4323, 1000}});
    ASSERT_TRUE(lines.Locate(u"CODIGO"_s, {Value(9)}));
    EXPECT_EQ(lines.FieldByName(u"FILTRO"_s).AsString(), u"SQL"_s);
}

struct PiCase
{
    const char *name;
    const char *ano;
    const char *contas;
    // The previous year's list; none when null.
    const char *contasAnteriores;
    std::map<int, double> months;
    double total;
    // When true exactly one message is expected, otherwise none.
    bool warned;
};

// Reuses the fixture's helpers with a PiCase parameter.
class Anexo3PiauiTest : public Anexo3StateLayoutTest, public testing::WithParamInterface<PiCase>
{ };

// Line 29 against the links 0101 (March 11, previous December 5), 0202 (February 22 less a
// deduction of 2) and 0303 (March 33, previous December 7).
TEST_P(Anexo3PiauiTest, Line29TakesTheListedLinks)
{
    // The current list is always stored, even when it is empty. The previous list is stored only
    // when it is non-null. For Current2020, MES9 5 is the previous December of 0101, MES11 20 is
    // February's 22 less 2, MES12 11 is March of 0101, and the total is 36.
    const PiCase &testCase = GetParam();
    open(u"PI"_s, QString::fromLatin1(testCase.ano));
    storeList(databases->current(), ReportFileStore::ArquivoPI,
              QString::fromLatin1(testCase.contas));
    if (testCase.contasAnteriores)
        storeList(databases->previous(), ReportFileStore::ArquivoPI,
                  QString::fromLatin1(testCase.contasAnteriores));
    auto anexo = computed();
    expectRows(anexo->cdsGeral, {{29, testCase.months, testCase.total}});
    EXPECT_EQ(messages.messages().size(), testCase.warned ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Lists, Anexo3PiauiTest,
                         testing::Values(PiCase {"Current2020",
                                                 "2020",
                                                 "0101;0202",
                                                 "0303",
                                                 {{9, 5}, {11, 20}, {12, 11}},
                                                 36,
                                                 false},
                                         PiCase {"Empty", "2020", "", "", {}, 0, false},
                                         PiCase {"Previous2019",
                                                 "2019",
                                                 "0101;0202",
                                                 "0303",
                                                 {{9, 7}, {11, 20}, {12, 11}},
                                                 38,
                                                 false},
                                         PiCase {"MissingInThePreviousYear",
                                                 "2019",
                                                 "0101;0202",
                                                 nullptr,
                                                 {{9, 5}, {11, 20}, {12, 11}},
                                                 36,
                                                 true}),
                         [](const testing::TestParamInfo<PiCase> &info) {
                             // The name must be a valid test-name suffix, so the case names hold
                             // only letters and digits.
                             return info.param.name;
                         });

// No XMLFORFILES row is stored at all, so the calculation returns false with exactly one message,
// whose full text is checked.
TEST_F(Anexo3StateLayoutTest, PiauiWithoutItsListIsRefused)
{
    open(u"PI"_s, u"2020"_s);
    computed(false);
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages().first().text,
              u"Por favor, informar os vinculos (Grupo e Código) do PAC/PSF para a geração do "
              "layout do Piauí no ANEXO III - RREO e ANEXO I - RGF."_s);
}

TEST_F(Anexo3StateLayoutTest, PiauiTotals2020)
{
    open(u"PI"_s, u"2020"_s);
    storeList(databases->current(), ReportFileStore::ArquivoPI, u"0101;0202"_s);
    auto anexo = computed();
    ClientDataSet &lines = anexo->cdsGeral;
    EXPECT_EQ(lines.RecordCount(), 35);
    expectRows(lines, {{25, {{9, 205}, {10, 200}, {11, -40}, {12, 381}}, 746}});
    EXPECT_DOUBLE_EQ(total(lines, 30), total(lines, 1) - 746);
}

struct RoCase
{
    const char *name;
    const char *ano;
    const char *irrf;
    const char *pacs;
    const char *reDesp;
    // Line 29, line 30 and its forecast.
    double irrfTotal;
    std::map<int, double> pacsMonths;
    double pacsTotal;
    double pacsDotacao;
};

// Reuses the fixture's helpers with an RoCase parameter.
class Anexo3RondoniaTest : public Anexo3StateLayoutTest, public testing::WithParamInterface<RoCase>
{ };

// The IRRF of active staff is February's 50. PACS/PSF from revenue: March's 44 on resource 07,
// and in 2019 the previous year's November 13 on the link of its list; from expenditure: the
// settlements of January 120 and March 80 and the previous year's November 60, the
// appropriation 500 with its February alteration of 100.
TEST_P(Anexo3RondoniaTest, DeductionsOfTheRondoniaCourt)
{
    // List 0707 is always stored in the previous year, so 2019 cases with PACS "S" are not
    // refused. 2019 layouts give 32 rows, and 2020 layouts give 36.
    const RoCase &testCase = GetParam();
    open(u"RO"_s, QString::fromLatin1(testCase.ano));
    paramStn(databases->current(), QString::fromLatin1(testCase.irrf),
             QString::fromLatin1(testCase.pacs), QString::fromLatin1(testCase.reDesp), u"N"_s);
    storeList(databases->previous(), ReportFileStore::ArquivoRO, u"0707"_s);
    auto anexo = computed();
    ClientDataSet &lines = anexo->cdsGeral;
    EXPECT_EQ(lines.RecordCount(), QString::fromLatin1(testCase.ano) == u"2019" ? 32 : 36);
    const double irrf = testCase.irrfTotal;
    expectRows(
            lines,
            {{29, irrf > 0 ? std::map<int, double> {{11, irrf}} : std::map<int, double> {}, irrf},
             {30, testCase.pacsMonths, testCase.pacsTotal, testCase.pacsDotacao}});
    EXPECT_DOUBLE_EQ(total(lines, 25), total(lines, 26) + total(lines, 27) + total(lines, 28) + irrf
                                               + testCase.pacsTotal);
    EXPECT_DOUBLE_EQ(total(lines, 31), total(lines, 1) - total(lines, 25));
    EXPECT_TRUE(messages.messages().isEmpty());
}

// PacsFromExpenditure expects MES8 60, MES10 120 and MES12 80, for 260, with a forecast of 500 +
// 100 = 600. PacsFromRevenue2019 adds the previous November's 13 to March's 44 for 57. IrrfEmpty
// expects the same as "N".
INSTANTIATE_TEST_SUITE_P(
        Parameters, Anexo3RondoniaTest,
        testing::Values(RoCase {"IrrfNo", "2020", "N", "N", "R", 0, {}, 0, 0},
                        RoCase {"IrrfYes", "2020", "S", "N", "D", 50, {}, 0, 0},
                        RoCase {"IrrfEmpty", "2020", "", "", "", 0, {}, 0, 0},
                        RoCase {"PacsFromRevenue", "2020", "N", "S", "R", 0, {{12, 44}}, 44, 0},
                        RoCase {"PacsFromExpenditure",
                                "2020",
                                "N",
                                "S",
                                "D",
                                0,
                                {{8, 60}, {10, 120}, {12, 80}},
                                260,
                                600},
                        RoCase {"PacsFromRevenue2019",
                                "2019",
                                "S",
                                "S",
                                "R",
                                50,
                                {{8, 13}, {12, 44}},
                                57,
                                0},
                        RoCase {"PacsFromExpenditure2019",
                                "2019",
                                "N",
                                "S",
                                "D",
                                0,
                                {{8, 60}, {10, 120}, {12, 80}},
                                260,
                                600}),
        [](const testing::TestParamInfo<RoCase> &info) { return info.param.name; });

struct ContrCase
{
    const char *name;
    const char *ano;
    const char *contr;
    std::map<int, double> months;
    double total;
};

// Reuses the fixture's helpers with a ContrCase parameter.
class Anexo3RondoniaContrTest : public Anexo3StateLayoutTest,
                                public testing::WithParamInterface<ContrCase>
{ };

// Contributions 1218.03 (February 15, previous July 16) count in line 8 when CONTR is "S": in
// 2019 the current year's parameter decides for the current year's months, from 2020 the
// previous year's parameter for the previous year's months.
TEST_P(Anexo3RondoniaContrTest, ContributionsFollowTheParameter)
{
    // Only the deciding fixture gets a PARAMSTN row. Yes2019 keeps February's 15 (MES11) for 300 +
    // 16 + 15 + 300 = 631, and No2019 drops it for 616. In 2020 February's 15 never counts and the
    // parameter only toggles July's 16 (MES4): 616 against 600.
    const ContrCase &testCase = GetParam();
    const QString ano = QString::fromLatin1(testCase.ano);
    open(u"RO"_s, ano);
    FixtureDatabase &decides = ano == u"2019" ? databases->current() : databases->previous();
    paramStn(decides, u"N"_s, u"N"_s, u"R"_s, QString::fromLatin1(testCase.contr));
    auto anexo = computed();
    expectRows(anexo->cdsGeral, {{8, testCase.months, testCase.total}});
}

INSTANTIATE_TEST_SUITE_P(
        Parameter, Anexo3RondoniaContrTest,
        testing::Values(
                ContrCase {"Yes2019", "2019", "S", {{3, 300}, {4, 16}, {11, 15}, {12, 300}}, 631},
                ContrCase {"No2019", "2019", "N", {{3, 300}, {4, 16}, {12, 300}}, 616},
                ContrCase {"Yes2020", "2020", "S", {{3, 300}, {4, 16}, {12, 300}}, 616},
                ContrCase {"No2020", "2020", "N", {{3, 300}, {12, 300}}, 600}),
        [](const testing::TestParamInfo<ContrCase> &info) { return info.param.name; });

// RO 2019 with PACS "S" but no list stored in the previous year: the calculation returns false
// with a single message of type Warning.
TEST_F(Anexo3StateLayoutTest, Rondonia2019WithoutThePreviousYearsListIsRefused)
{
    open(u"RO"_s, u"2019"_s);
    paramStn(databases->current(), u"N"_s, u"S"_s, u"R"_s, u"N"_s);
    computed(false);
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages().first().type, Message::Type::Warning);
}

// Without the previous year's database the parameter CONTR comes from the current year and the
// typed rows fill the previous year's months.
TEST_F(Anexo3StateLayoutTest, RondoniaWithoutThePreviousYearsDatabase)
{
    open(u"RO"_s, u"2020"_s, FiscalDatabases::PreviousYear::Absent);
    paramStn(databases->current(), u"S"_s, u"S"_s, u"D"_s, u"S"_s);
    databases->current().run(
            u"insert into ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, MES12) "
            "values (30, '12', '2019', 'N', 'RECEITA', 9)"_s);
    auto anexo = computed();
    expectRows(anexo->cdsGeral,
               {{29, {{11, 50}}, 50}, {30, {{9, 9}, {10, 120}, {12, 80}}, 209, 600}});
    EXPECT_TRUE(messages.messages().isEmpty());
}

// One list-file case. The file is written beside the program before open(), and line is the row it
// must produce.
struct ListBesideTheProgram
{
    const char *uf;
    const char *ano;
    // As the user saved it: any letter case.
    const char *fileName;
    const char *contas;
    // Picks which fixture must end up holding the stored list.
    bool storedInThePreviousYear;
    Expected line;
};

class Anexo3ListFileTest : public Anexo3StateLayoutTest,
                           public testing::WithParamInterface<ListBesideTheProgram>
{
protected:
    // TearDown runs after every case, even one stopped by a failed ASSERT, so ProgramFolder is
    // reset each time.
    void TearDown() override { ProgramFolder::reset(); }
};

// A PI client in the state layout, or an RO client of 2019 with PACS/PSF, puts the list file
// beside the program: the calculation stores it in the database its layout reads (committed
// before the calculation reads) and runs with it, and the file is renamed as imported.
TEST_P(Anexo3ListFileTest, IsImportedBeforeTheCalculationReads)
{
    // The file exists before open() and no list is stored by hand, so the expected row can only
    // come from the imported file. For "despsa_pessoal_pi.xml" the key is "DESPSA_PESSOAL_PI.XML",
    // and the folder must hold exactly "_IMPORTADO_DESPSA_PESSOAL_PI.XML".
    const ListBesideTheProgram &testCase = GetParam();
    const QString folder = AccountListFile::putBesideTheProgram(
            QString::fromLatin1(testCase.fileName), QString::fromLatin1(testCase.contas));
    // Stops before any database is built if the file could not be written.
    ASSERT_FALSE(folder.isEmpty());
    const QString uf = QString::fromLatin1(testCase.uf);
    open(uf, QString::fromLatin1(testCase.ano));
    // Only RO needs PACS "S" so that it reads its list; PI reads it in the state layout as is.
    if (uf == u"RO")
        paramStn(databases->current(), u"N"_s, u"S"_s, u"R"_s, u"N"_s);

    auto anexo = computed();

    expectRows(anexo->cdsGeral, {testCase.line});
    EXPECT_TRUE(messages.messages().isEmpty());
    const QString key = QString::fromLatin1(testCase.fileName).toUpper();
    // Compares the whole file list, so the original name must be gone and nothing else added.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList {u"_IMPORTADO_"_s + key});
    FixtureDatabase &stored
            = testCase.storedInThePreviousYear ? databases->previous() : databases->current();
    // Exactly one row under the upper-cased key, in the current year for PI and in the previous
    // year for RO 2019.
    EXPECT_EQ(AccountListFile::storedRows(stored.connection(), key), 1);
}

INSTANTIATE_TEST_SUITE_P(States, Anexo3ListFileTest,
                         testing::Values(
                                 ListBesideTheProgram {
                                         "PI",
                                         "2020",
                                         "despsa_pessoal_pi.xml",
                                         "0101;0202",
                                         false,
                                         {25, {{9, 205}, {10, 200}, {11, -40}, {12, 381}}, 746}},
                                 ListBesideTheProgram {"RO",
                                                       "2019",
                                                       "DESPSA_PESSOAL_RO.XML",
                                                       "0707",
                                                       true,
                                                       {30, {{8, 13}, {12, 44}}, 57}}),
                         [](const testing::TestParamInfo<ListBesideTheProgram> &info) {
                             // The two cases differ in state, so the state alone keeps the test
                             // names unique.
                             return std::string(info.param.uf);
                         });

} // namespace
