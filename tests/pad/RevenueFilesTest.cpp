#include "FixtureDatabase.h"
#include "NullRecordCase.h"
#include "PadFileText.h"
#include "PadRunHarness.h"
#include "RecordingMessageSink.h"
#include "RecordingPadObserver.h"
#include "RevenueGolden.h"
#include "TestEnvironment.h"
#include "WriterLines.h"
#include "WrittenPadFile.h"
#include "googletest.h"

#include "pad/PadFileItems.h"
#include "pad/PadRun.h"
#include "pad/revenue/BalRecFile.h"
#include "pad/revenue/ReceitaFile.h"
#include "pad/revenue/RevenueRowType.h"
#include "pad/revenue/RevenueWriters.h"

#include "platform/db/RowCursor.h"

#include <QFile>
#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace {

QString fixtureScript(const QString &name)
{
    QFile file(TestEnvironment::fixturesFolder() + u'/' + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

using PadFileText::file;

// The two writers through the file frame, on one fixture database for the suite.
class RevenueFilesTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        database = std::make_unique<FixtureDatabase>(QStringList {"basic.sql", "revenue.sql"});
    }
    static void TearDownTestSuite() { database.reset(); }

    PadRun runOf(const QDate &end, int empresa = 1)
    {
        PadRun run;
        run.year = QStringLiteral("2019");
        run.start = QDate(2019, end.month(), 1);
        run.end = end;
        run.referenceMonth = end.month();
        run.entity.code = empresa;
        run.entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '%1') ").arg(empresa);
        run.entity.cnpj = QStringLiteral("87612826000190");
        run.entity.name = QStringLiteral("PREFEITURA MUNICIPAL");
        run.outputFolder = TestEnvironment::newFolder() + u'/';
        run.parameters.vSIAPC = QStringLiteral("F");
        return run;
    }

    // Writes the item's file for the run and reads it back.
    WrittenPadFile writtenFile(PadItem item, const PadRun &run)
    {
        return writtenFile(database->connection(), item, run);
    }

    WrittenPadFile writtenFile(Connection &connection, PadItem item, const PadRun &run)
    {
        const PadFindingSink findings = [this](const PadFinding &finding) {
            this->findings << finding.code + u' ' + finding.id + u' ' + finding.error;
        };
        const PadItemFile &itemFile = PadFileItems::file(item);
        if (item == PadItem::RECEITA) {
            ReceitaFile writer(run, connection, findings);
            return WrittenPadFile::write(connection, writer, itemFile, run, observer);
        }
        BalRecFile writer(run, connection, findings);
        return WrittenPadFile::write(connection, writer, itemFile, run, observer);
    }

    QByteArray write(PadItem item, const PadRun &run) { return writtenFile(item, run).bytes; }

    QStringList lines(PadItem item, const PadRun &run) { return writtenFile(item, run).lines; }

    static inline std::unique_ptr<FixtureDatabase> database;
    RecordingPadObserver observer;
    QStringList findings;
};

struct FileCase
{
    const char *name;
    PadItem item;
    QDate end;
    QStringList (*expected)();
};

void PrintTo(const FileCase &fileCase, std::ostream *os)
{
    *os << fileCase.name;
}

class RevenueFileCaseTest : public RevenueFilesTest, public testing::WithParamInterface<FileCase>
{ };

TEST_P(RevenueFileCaseTest, WritesTheLinesOfTheReferenceMonth)
{
    const FileCase &fileCase = GetParam();
    const QDate end = fileCase.end;
    EXPECT_EQ(write(fileCase.item, runOf(end)), file(end, fileCase.expected()));
    ASSERT_EQ(observer.rows.size(), 1);
    EXPECT_EQ(observer.rows[0].state, PadFileState::Written);
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
        Months, RevenueFileCaseTest,
        testing::Values(FileCase {"ReceitaMarch", PadItem::RECEITA, QDate(2019, 3, 31),
                                  RevenueGolden::receitaMarch},
                        // Whole months are read: the lines of the 15th are those of the 31st.
                        FileCase {"ReceitaFifteenthOfMarch", PadItem::RECEITA, QDate(2019, 3, 15),
                                  RevenueGolden::receitaMarch},
                        FileCase {"ReceitaDecember", PadItem::RECEITA, QDate(2019, 12, 31),
                                  RevenueGolden::receitaDecember},
                        FileCase {"BalRecJanuary", PadItem::BAL_REC, QDate(2019, 1, 31),
                                  RevenueGolden::balRecJanuary},
                        FileCase {"BalRecMarch", PadItem::BAL_REC, QDate(2019, 3, 31),
                                  RevenueGolden::balRecMarch},
                        FileCase {"BalRecDecember", PadItem::BAL_REC, QDate(2019, 12, 31),
                                  RevenueGolden::balRecDecember}),
        [](const testing::TestParamInfo<FileCase> &info) { return info.param.name; });

// The unit and resource of an analytic code are those of the entity's own lines.
TEST_F(RevenueFilesTest, BalRecOfAnotherEntityOnTheSameCodeHasItsOwnLine)
{
    WriterLines::expectEqual(lines(PadItem::BAL_REC, runOf(QDate(2019, 3, 31), 2)),
                             RevenueGolden::balRecMarchOfEntityTwo());
}

TEST_F(RevenueFilesTest, BalRecResourcesOfSettingVComeFromGroupAndCode)
{
    PadRun run = runOf(QDate(2019, 3, 31));
    run.parameters.vSIAPC = QStringLiteral("V");
    QStringList resources;
    for (const QString &line : lines(PadItem::BAL_REC, run))
        resources << line.mid(50, 4);
    EXPECT_EQ(resources,
              QStringList({"0000", "0000", "0000", "1001", "1040", "1001", "1001", "0000", "1001",
                           "0000", "1001", "0000", "0000", "0000", "1001", "0000", "1001"}));
}

// Without a valid code no statement runs: even a chart whose rows would be written is not read.
TEST_F(RevenueFilesTest, BalRecWithoutValidCodeHasNoRecords)
{
    database->run("UPDATE RECTAB SET VALIDO = 'N'");
    const QDate end(2019, 3, 31);
    const QByteArray written = write(PadItem::BAL_REC, runOf(end));
    database->run("UPDATE RECTAB SET VALIDO = 'S'");
    EXPECT_EQ(written, file(end, {}));
    ASSERT_EQ(observer.rows.size(), 1);
    EXPECT_EQ(observer.rows[0].state, PadFileState::NoRecords);
}

// Cents of a signed 13-character amount.
qint64 cents(const QString &field)
{
    return field.startsWith(u'-') ? -field.mid(1).toLongLong() : field.toLongLong();
}

// Where the two files keep what a line collected and its resource.
struct RevenueLayout
{
    PadItem item;
    qint64 (*collected)(const QString &line);
    int resource;
};

const RevenueLayout revenueLayouts[] = {
        {PadItem::RECEITA,
         [](const QString &line) {
             qint64 sum = 0;
             for (int month = 0; month < 12; ++month)
                 sum += cents(line.mid(24 + 13 * month, 13));
             return sum;
         },
         255},
        {PadItem::BAL_REC, [](const QString &line) { return cents(line.mid(37, 13)); }, 50},
};

// Codes the chart's level does not place, one of another pattern and one below an analytic code
// whose level it shares, keep lines of their own, and the analytic code above gets none of
// theirs; codes the chart cannot hold (without a level, not in the chart, synthetic there) are
// reported and stay out of the totals as well. So in either file the analytic lines add up to
// the first level: the fixture's 21,445.44 (its IPTU fines given a resource) and the two placed
// codes' 300.00 and 120.00.
TEST_F(RevenueFilesTest, EveryCollectedCodeHasItsOwnLineOrIsReported)
{
    database->run("INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO) VALUES "
                  "('1.2.1.9.00.0.0.00.00.00', 'OUTRAS CONTRIBUIÇÕES', 'A', 7, 'S');"
                  "INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO) VALUES "
                  "('1112.50.0.1.01.00.00.00', 'IPTU - PRINCIPAL - EXERCÍCIO', 'A', 7, 'S');"
                  "INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO) VALUES "
                  "('1112.50.0.4.00.00.00.00', 'IPTU - OUTROS', 'A', NULL, 'S')");
    const char *const codes[]
            = {"1.2.1.9.00.0.0.00.00.00", "1112.50.0.1.01.00.00.00", "1112.50.0.4.00.00.00.00",
               "1114.51.1.1.00.00.00.00", "1300.00.0.0.00.00.00.00"};
    const int amounts[] = {30000, 12000, 4500, 6000, 7500};
    for (int k = 0; k < 5; ++k) {
        database->run(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO_TCE, "
                                     "FONCODIGO) VALUES (%1, 1, '%2', '0201', '0001');"
                                     "INSERT INTO RECEIT (FICHA, DTREC, VAREC) VALUES (%1, "
                                     "'2019-05-10', %3)")
                              .arg(21 + k)
                              .arg(QLatin1String(codes[k]))
                              .arg(amounts[k] / 100.0, 0, 'f', 2));
    }
    database->run("UPDATE RECDIS SET FONCODIGO = '0001' WHERE FICHA = 4");
    std::vector<QStringList> written;
    for (const RevenueLayout &layout : revenueLayouts)
        written.push_back(lines(layout.item, runOf(QDate(2019, 12, 31))));
    database->run("UPDATE RECDIS SET FONCODIGO = '0000' WHERE FICHA = 4;"
                  "DELETE FROM RECEIT WHERE FICHA BETWEEN 21 AND 25;"
                  "DELETE FROM RECDIS WHERE FICHA BETWEEN 21 AND 25;"
                  "DELETE FROM RECTAB WHERE CODRE IN ('1.2.1.9.00.0.0.00.00.00', "
                  "'1112.50.0.1.01.00.00.00', '1112.50.0.4.00.00.00.00')");

    for (int f = 0; f < 2; ++f) {
        const RevenueLayout &layout = revenueLayouts[f];
        qint64 analytic = 0;
        qint64 firstLevel = 0;
        QMap<QString, qint64> byCode;
        for (const QString &line : written[f]) {
            // Deduction codes have a digit more, their "9" in the fourth place.
            if (line.at(3) == u'9')
                continue;
            byCode[line.left(20)] += layout.collected(line);
            if (line.left(20) == u"00001000000000000000")
                firstLevel += layout.collected(line);
            else if (line.mid(layout.resource, 4) != u"0000")
                analytic += layout.collected(line);
        }
        EXPECT_EQ(firstLevel, 2186544) << int(layout.item);
        EXPECT_EQ(analytic, firstLevel) << int(layout.item);
        EXPECT_EQ(byCode.value(QStringLiteral("00000012190000000000")), 30000) << int(layout.item);
        EXPECT_EQ(byCode.value(QStringLiteral("00001112500101000000")), 12000) << int(layout.item);
        EXPECT_EQ(byCode.value(QStringLiteral("00001112500100000000")), 1366544)
                << int(layout.item);
    }
    QStringList expected;
    for (const char *code : {"REC_02", "BREC_02"}) {
        for (const char *reported :
             {"1112.50.0.4.00.00.00.00 O campo RECTAB.NIVEL da receita está vazio no plano de "
              "receitas",
              "1114.51.1.1.00.00.00.00 A receita não está no plano de receitas",
              "1300.00.0.0.00.00.00.00 A receita não é analítica no plano de receitas"}) {
            expected << QString::fromLatin1(code) + QStringLiteral(" RECEITA: ")
                                + QString::fromUtf8(reported)
                                + QStringLiteral(": a arrecadação e a previsão desta receita "
                                                 "ficam fora do arquivo e dos seus totais.");
        }
    }
    EXPECT_EQ(findings, expected);
}

struct CutCase
{
    const char *name;
    PadItem item;
    int line;
    int position;
    QString written;
    QString finding;
};

void PrintTo(const CutCase &cut, std::ostream *os)
{
    *os << cut.name;
}

class RevenueCutFieldTest : public RevenueFilesTest, public testing::WithParamInterface<CutCase>
{ };

// A collection of -12.345.678.901,23 on the IPTU principal of resource 0001 in March: its cents
// need 13 digits, one more than a negative amount has.
TEST_P(RevenueCutFieldTest, CutAmountKeepsTheWidthAndIsReported)
{
    const CutCase &cut = GetParam();
    database->run("INSERT INTO RECEIT (FICHA, DTREC, VAREC) VALUES (1, '2019-03-05', "
                  "-12345678901.23)");
    const QStringList written = lines(cut.item, runOf(QDate(2019, 3, 31)));
    database->run("DELETE FROM RECEIT WHERE VAREC = -12345678901.23");
    for (const QString &line : written)
        EXPECT_EQ(line.size(), cut.item == PadItem::RECEITA ? 259 : 243);
    ASSERT_GT(written.size(), cut.line);
    EXPECT_EQ(written.at(cut.line).mid(cut.position, cut.written.size()), cut.written);
    ASSERT_EQ(findings.size(), 4) << findings.join('\n').toStdString();
    EXPECT_EQ(findings.at(3), cut.finding);
}

INSTANTIATE_TEST_SUITE_P(
        Fields, RevenueCutFieldTest,
        testing::Values(
                // March of the IPTU principal: 1500,00 - 12.345.678.901,23.
                CutCase {"ReceitaMarch", PadItem::RECEITA, 3, 50, "-234567740123",
                         "REC_01 RECEITA: 1112.50.0.1.00.00.00.00 000 0201 0001 Valor maior que o "
                         "campo do arquivo, gravados só os últimos dígitos: REALIZADA_MAR "
                         "(-12345677401.23 em 12 caracteres)"},
                CutCase {"BalRecCollected", PadItem::BAL_REC, 3, 37, "-234567340123",
                         "BREC_01 RECEITA: 1112.50.0.1.00.00.00.00 000 0201 0001 Valor maior que "
                         "o campo do arquivo, gravados só os últimos dígitos: REALIZADA "
                         "(-12345673401.23 em 12 caracteres)"}),
        [](const testing::TestParamInfo<CutCase> &info) { return info.param.name; });

// Synthetic rows may have a line; analytic rows only with a resource that is not all zeros.
// A null amount of a revenue line, set on a fresh copy of the fixture: a finding names the line
// and the column and the file ends as incorrect. Where the amount is a record of its own (a
// collection, an alteration, a month's forecast), the file is the one written without it: the
// record is out of every level's sums, not counted as zero or half.
class RevenueNullTest : public RevenueFilesTest, public testing::WithParamInterface<NullRecordCase>
{
protected:
    RevenueNullTest()
    {
        copy.run("ALTER TABLE RECEIT ALTER VAREC DROP NOT NULL;"
                 "ALTER TABLE RECALP ALTER VALOR DROP NOT NULL");
    }

    FixtureDatabase copy {{"basic.sql", "revenue.sql"}};
};

TEST_P(RevenueNullTest, AmountIsReportedAndCountsNowhere)
{
    const QDate december31(2019, 12, 31);
    expectReportedAndCountedNowhere(GetParam(), copy, findings, [&] {
        return writtenFile(copy.connection(), GetParam().item, runOf(december31));
    });
}

INSTANTIATE_TEST_SUITE_P(
        Nulls, RevenueNullTest,
        testing::Values(
                NullRecordCase {"BalRecForecast", PadItem::BAL_REC,
                                "UPDATE RECORC SET TOTOR = NULL WHERE FICHA = 6",
                                "BREC_04 FICHA: 6, RECORC.TOTOR", nullptr},
                NullRecordCase {"ReceitaForecast", PadItem::RECEITA,
                                "UPDATE RECORC SET TOTOR = NULL WHERE FICHA = 6",
                                "REC_04 FICHA: 6, RECORC.TOTOR", nullptr},
                NullRecordCase {"BalRecCollection", PadItem::BAL_REC,
                                "UPDATE RECEIT SET VAREC = NULL WHERE FICHA = 1 AND DTREC = "
                                "'2019-03-10'",
                                "BREC_04 FICHA: 1, DATA: 10/03/2019, RECEIT.VAREC",
                                "DELETE FROM RECEIT WHERE VAREC IS NULL"},
                NullRecordCase {"ReceitaCollection", PadItem::RECEITA,
                                "UPDATE RECEIT SET VAREC = NULL WHERE FICHA = 6 AND DTREC = "
                                "'2019-08-10'",
                                "REC_04 FICHA: 6, DATA: 10/08/2019, RECEIT.VAREC", nullptr},
                NullRecordCase {"BalRecAlteration", PadItem::BAL_REC,
                                "UPDATE RECALP SET VALOR = NULL WHERE FICHA = 6",
                                "BREC_04 FICHA: 6, DATA: 05/03/2019, RECALP.VALOR",
                                "DELETE FROM RECALP WHERE VALOR IS NULL"},
                NullRecordCase {"BalRecMonthsForecast", PadItem::BAL_REC,
                                "UPDATE PREREC SET TOTAL = NULL WHERE FICHARECORC = 6 AND MES = 7",
                                "BREC_04 FICHA: 6, MES: 7, PREREC.TOTAL",
                                "DELETE FROM PREREC WHERE TOTAL IS NULL"},
                NullRecordCase {"ReceitaMonthsForecast", PadItem::RECEITA,
                                "UPDATE PREREC SET TOTAL = NULL WHERE FICHARECORC = 6 AND MES = 7",
                                "REC_04 FICHA: 6, MES: 7, PREREC.TOTAL", nullptr}),
        [](const testing::TestParamInfo<NullRecordCase> &info) { return info.param.name; });

// A revenue line damaged so that the files have no line of its own: the layout's rule leaves
// out a line without resource ("0000", empty) with no word, as the totals the files carry leave
// it out too; an empty resource column is no rule's case, and a finding names the line and the
// column. Line 1 (IPTU, resource 0001) collects in March and December.
struct ResourceDamageCase
{
    const char *name;
    PadItem item;
    const char *siapc;
    const char *damage;
    // The finding's code and identification; null when the rule leaves the line out.
    const char *finding;
};

void PrintTo(const ResourceDamageCase &damage, std::ostream *os)
{
    *os << damage.name;
}

class RevenueResourceDamageTest : public RevenueFilesTest,
                                  public testing::WithParamInterface<ResourceDamageCase>
{
protected:
    WrittenPadFile writtenOnCopy()
    {
        PadRun run = runOf(QDate(2019, 12, 31));
        run.parameters.vSIAPC = QString::fromLatin1(GetParam().siapc);
        return writtenFile(copy.connection(), GetParam().item, run);
    }

    FixtureDatabase copy {{"basic.sql", "revenue.sql"}};
};

TEST_P(RevenueResourceDamageTest, TheLineIsLeftOutByRuleOrAFindingNamesIt)
{
    const ResourceDamageCase &damage = GetParam();
    const WrittenPadFile clean = writtenOnCopy();
    ASSERT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
    copy.run(QString::fromLatin1(damage.damage));
    const WrittenPadFile damaged = writtenOnCopy();
    // The line of the IPTU code with the resource 0001 of line 1 is gone.
    EXPECT_LT(damaged.lines.size(), clean.lines.size());
    if (!damage.finding) {
        EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
        EXPECT_EQ(damaged.state, PadFileState::Written);
        return;
    }
    EXPECT_EQ(findings.filter(QString::fromLatin1(damage.finding) + u' ').size(), 1)
            << findings.join('\n').toStdString();
    EXPECT_EQ(damaged.state, PadFileState::Incorrect);
}

INSTANTIATE_TEST_SUITE_P(
        Resources, RevenueResourceDamageTest,
        testing::Values(ResourceDamageCase {"ReceitaNullResource", PadItem::RECEITA, "F",
                                            "UPDATE RECDIS SET FONCODIGO = NULL WHERE FICHA = 1",
                                            "REC_04 FICHA: 1, RECDIS.FONCODIGO"},
                        ResourceDamageCase {"BalRecNullResource", PadItem::BAL_REC, "F",
                                            "UPDATE RECDIS SET FONCODIGO = NULL WHERE FICHA = 1",
                                            "BREC_04 FICHA: 1, RECDIS.FONCODIGO"},
                        ResourceDamageCase {"BalRecNullResourceGroup", PadItem::BAL_REC, "V",
                                            "UPDATE RECDIS SET VINGRUPO = NULL WHERE FICHA = 1",
                                            "BREC_04 FICHA: 1, RECDIS.VINGRUPO"},
                        ResourceDamageCase {"BalRecNullResourceCode", PadItem::BAL_REC, "V",
                                            "UPDATE RECDIS SET VINCODIGO = NULL WHERE FICHA = 1",
                                            "BREC_04 FICHA: 1, RECDIS.VINCODIGO"},
                        ResourceDamageCase {"ReceitaZeroResource", PadItem::RECEITA, "F",
                                            "UPDATE RECDIS SET FONCODIGO = '0000' WHERE FICHA = 1",
                                            nullptr},
                        ResourceDamageCase {"BalRecZeroResource", PadItem::BAL_REC, "F",
                                            "UPDATE RECDIS SET FONCODIGO = '0000' WHERE FICHA = 1",
                                            nullptr},
                        ResourceDamageCase {"BalRecZeroResourceCode", PadItem::BAL_REC, "V",
                                            "UPDATE RECDIS SET VINGRUPO = '000', VINCODIGO = '000' "
                                            "WHERE FICHA = 1",
                                            nullptr},
                        ResourceDamageCase {"ReceitaEmptyResource", PadItem::RECEITA, "F",
                                            "UPDATE RECDIS SET FONCODIGO = '' WHERE FICHA = 1",
                                            nullptr}),
        [](const testing::TestParamInfo<ResourceDamageCase> &info) { return info.param.name; });

// The rows the files leave out by rule and those the totals leave out are one class: for each
// resource, the rule in SQL (on the database) says what the row type test says of an analytic
// row, and a deduction code is left out whatever its resource. A null resource or code is no
// rule's case.
TEST_F(RevenueFilesTest, TheTotalsLeaveOutByRuleWhatTheFilesLeaveOut)
{
    using Text = std::optional<QString>;
    const auto leftOutByRule = [](const Text &code, const Text &resource) {
        RowCursor cursor(database->connection(),
                         {QStringLiteral("SELECT CASE WHEN ")
                                  + RevenueRowType::leftOutByRule(
                                          QStringLiteral("CAST(:CODE AS VARCHAR(25))"),
                                          QStringLiteral("CAST(:RESOURCE AS VARCHAR(10))"))
                                  + QStringLiteral(" THEN 1 ELSE 0 END FROM RDB$DATABASE"),
                          {{QStringLiteral("CODE"), Value(code)},
                           {QStringLiteral("RESOURCE"), Value(resource)}}});
        cursor.open();
        EXPECT_TRUE(cursor.next());
        return cursor.integer(0) == 1;
    };
    const Text revenue = QStringLiteral("1112.50.0.1.00.00.00.00");
    const Text deduction = QStringLiteral("9112.50.0.1.00.00.00.00");
    for (const char *resource :
         {"0001", "1000", "0040", " 001", "A001", "0000", "000", "0", "", "    ", "A000", "00 0"}) {
        const QString text = QString::fromLatin1(resource);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(leftOutByRule(revenue, text),
                  !RevenueRowType::mayHaveLine(QStringLiteral("A"), text));
        EXPECT_TRUE(leftOutByRule(deduction, text));
    }
    EXPECT_FALSE(leftOutByRule(revenue, std::nullopt));
    EXPECT_TRUE(leftOutByRule(deduction, std::nullopt));
    EXPECT_FALSE(leftOutByRule(std::nullopt, QStringLiteral("0001")));
}

TEST(RevenueRowTypeTest, AnalyticRowsNeedAResource)
{
    struct Case
    {
        QString tipo;
        QString resource;
        bool mayHaveLine;
    };
    const Case cases[] = {{"S", "0000", true},  {"A", "0001", true}, {"A ", "1040", true},
                          {"A", "0000", false}, {"A", "", false},    {"A", "00000", false},
                          {"X", "0001", false}, {"", "0001", false}};
    for (const Case &c : cases) {
        EXPECT_EQ(RevenueRowType::mayHaveLine(c.tipo, c.resource), c.mayHaveLine)
                << c.tipo.toStdString() << " " << c.resource.toStdString();
    }
}

// Whole runs of the two files through the run controller and the file frame.
class RevenueRunTest : public testing::Test
{
protected:
    RevenueRunTest()
    {
        run.database.run(fixtureScript("revenue.sql"));
        run.database.run("INSERT INTO KOVAL_PARAM (SIAPC) VALUES ('F')");
        run.settings.mes = 2;
        run.settings.edIni = QStringLiteral("01/03/2019");
        run.settings.edFim = QStringLiteral("31/03/2019");
        RevenueWriters::registerIn(run.controller);
    }

    void generate()
    {
        const PadValidation validation = run.validate();
        ASSERT_FALSE(validation.hasError()) << run.observer.errors.join('\n').toStdString();
        run.controller.GERA_PAD(*validation.run);
    }

    PadFileState stateOf(const QString &fileName) const
    {
        for (const RecordingPadObserver::Row &row : run.observer.rows) {
            if (row.fileName == fileName)
                return row.state;
        }
        return PadFileState::Filling;
    }

    PadRunHarness run;
    RecordingMessageSink sink;
};

// The run fills the deduction codes the procedures read.
TEST_F(RevenueRunTest, MarchRunWritesBothFiles)
{
    run.database.run("UPDATE RECORC_DEDUCOES SET COD_TCE = NULL");
    generate();
    const QDate end(2019, 3, 31);
    EXPECT_EQ(run.outputBytes("BAL_REC.txt"), file(end, RevenueGolden::balRecMarch()));
    EXPECT_EQ(run.outputBytes("RECEITA.txt"), file(end, RevenueGolden::receitaMarch()));
    ASSERT_EQ(run.observer.fileNames(), QStringList({"BAL_REC.txt", "RECEITA.txt"}));
    EXPECT_EQ(stateOf("BAL_REC.txt"), PadFileState::Written);
    EXPECT_EQ(stateOf("RECEITA.txt"), PadFileState::Written);
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_EQ(sink.messages()[0].text, "Arquivos Gerados Com Sucesso!");
}

// A year without movement: RECEITA has no line but counts as exported; BAL_REC, whose chart has
// no valid code, has no records.
TEST_F(RevenueRunTest, AYearWithoutMovementIsStillExported)
{
    run.database.run("DELETE FROM RECEIT; DELETE FROM RECALP; DELETE FROM PREREC; "
                     "DELETE FROM RECORC; DELETE FROM RECDEDUCAO; UPDATE RECTAB SET VALIDO = 'N'");
    generate();
    const QDate end(2019, 3, 31);
    EXPECT_EQ(run.outputBytes("RECEITA.txt"), file(end, {}));
    EXPECT_EQ(run.outputBytes("BAL_REC.txt"), file(end, {}));
    EXPECT_EQ(stateOf("RECEITA.txt"), PadFileState::Written);
    EXPECT_EQ(stateOf("BAL_REC.txt"), PadFileState::NoRecords);
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_EQ(sink.messages()[0].text, "Arquivos Gerados Com Sucesso!");
}

} // namespace
