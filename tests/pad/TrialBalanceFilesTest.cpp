#include "FixtureDatabase.h"
#include "NullRecordCase.h"
#include "PadFileText.h"
#include "PadRunHarness.h"
#include "RecordingMessageSink.h"
#include "RecordingPadObserver.h"
#include "TestEnvironment.h"
#include "TrialBalanceGolden.h"
#include "WriterLines.h"
#include "WrittenPadFile.h"
#include "googletest.h"

#include "pad/PadFileItems.h"
#include "pad/PadRun.h"
#include "pad/trialbalance/AccountLevel.h"
#include "pad/trialbalance/RdExtraFile.h"
#include "pad/trialbalance/TrialBalanceFile.h"
#include "pad/trialbalance/TrialBalanceWriters.h"

#include <QStringList>

#include <memory>

namespace {

using PadFileText::file;

const QDate december31(2019, 12, 31);

// The three writers through the file frame, on one fixture database for the suite.
class TrialBalanceFilesTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        database = std::make_unique<FixtureDatabase>(QStringList {"basic.sql", "trialbalance.sql"});
    }
    static void TearDownTestSuite() { database.reset(); }

    // December of the group of both entities, or of the entity of filter, resources of setting
    // "V".
    static PadRun runOf(const QDate &end, const QString &filter = QString())
    {
        PadRun run;
        run.year = QStringLiteral("2019");
        run.start = QDate(2019, end.month(), 1);
        run.end = end;
        run.referenceMonth = end.month();
        run.entity.setGroup(1);
        if (!filter.isEmpty()) {
            run.entity.join.clear();
            run.entity.filter = filter;
        }
        run.entity.cnpj = QStringLiteral("87612826000190");
        run.entity.name = QStringLiteral("PREFEITURA MUNICIPAL");
        run.outputFolder = TestEnvironment::newFolder() + u'/';
        run.parameters.vSIAPC = QStringLiteral("V");
        return run;
    }

    // Writes the item's file for the run and reads it back; whether it counts as exported goes
    // to exported.
    WrittenPadFile writtenFile(PadItem item, const PadRun &run)
    {
        return writtenFile(database->connection(), item, run);
    }

    WrittenPadFile writtenFile(Connection &connection, PadItem item, const PadRun &run)
    {
        const PadFindingSink findings = [this](const PadFinding &finding) {
            this->findings << finding.code + u' ' + finding.id + u' ' + finding.error;
        };
        const auto writeWith = [&](PadFileWriter &writer) {
            WrittenPadFile file = WrittenPadFile::write(connection, writer,
                                                        PadFileItems::file(item), run, observer);
            exported = file.exported;
            return file;
        };
        if (item == PadItem::RD_EXTRA) {
            RdExtraFile writer(run, findings);
            return writeWith(writer);
        }
        const TrialBalanceKind &kind = item == PadItem::BAL_VER ? TrialBalanceKind::balVer()
                                                                : TrialBalanceKind::bverEnc();
        TrialBalanceFile writer(run, kind, connection, findings);
        return writeWith(writer);
    }

    QByteArray write(PadItem item, const PadRun &run) { return writtenFile(item, run).bytes; }

    QStringList lines(PadItem item, const PadRun &run) { return writtenFile(item, run).lines; }

    static inline std::unique_ptr<FixtureDatabase> database;
    RecordingPadObserver observer;
    QStringList findings;
    bool exported = false;
};

struct FileCase
{
    const char *name;
    PadItem item;
    QStringList (*expected)();
    QString syntheticTitle;
    QString analyticTitle;
};

void PrintTo(const FileCase &fileCase, std::ostream *os)
{
    *os << fileCase.name;
}

class TrialBalanceFileCaseTest : public TrialBalanceFilesTest,
                                 public testing::WithParamInterface<FileCase>
{ };

TEST_P(TrialBalanceFileCaseTest, WritesTheSyntheticLevelsThenTheAnalyticAccounts)
{
    const FileCase &fileCase = GetParam();
    EXPECT_EQ(write(fileCase.item, runOf(december31)), file(december31, fileCase.expected()));
    ASSERT_EQ(observer.rows.size(), 1);
    EXPECT_EQ(observer.rows[0].state, PadFileState::Written);
    EXPECT_EQ(observer.titles, QStringList({fileCase.syntheticTitle, fileCase.analyticTitle}));
    EXPECT_TRUE(exported);
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
        Files, TrialBalanceFileCaseTest,
        testing::Values(
                FileCase {"BalVer", PadItem::BAL_VER, TrialBalanceGolden::balVer,
                          "1.8. BALANCETE DE VERIFICAÇÃO SEM ENCERRAMENTO(CONTAS SINTÉTICAS) ",
                          "1.8. BALANCETE DE VERIFICAÇÃO SEM ENCERRAMENTO(CONTAS ANALÍTICAS) "},
                FileCase {"BverEnc", PadItem::BVER_ENC, TrialBalanceGolden::bverEnc,
                          "1.8. BALANCETE DE VERIFICAÇÃO COM ENCERRAMENTO - APLICÁVEL SOMENTE NO "
                          "6º BIMESTRE(CONTAS SINTÉTICAS) ",
                          "1.8. BALANCETE DE VERIFICAÇÃO COM ENCERRAMENTO - APLICÁVEL SOMENTE NO "
                          "6º BIMESTRE(CONTAS ANALÍTICAS) "}),
        [](const testing::TestParamInfo<FileCase> &info) { return info.param.name; });

// The line of the account and unit among the lines, empty when there is none.
QString lineOf(const QStringList &lines, const QString &account, const QString &unit)
{
    for (const QString &line : lines) {
        if (line.startsWith("0000000" + account + unit))
            return line;
    }
    return QString();
}

// Up to the 15th of December, the year's debits (positions 51-63) of the assets and of the bank
// account's first line, and the credits (64-76) of the resources: the debit of the 20th and the
// closing entry of the 31st count for the synthetic accounts of BVER_ENC only, which run to the
// year's end.
TEST_F(TrialBalanceFilesTest, BverEncEndsItsSyntheticAccountsWithTheYear)
{
    const PadRun run = runOf(QDate(2019, 12, 15));
    const QStringList balVer = lines(PadItem::BAL_VER, run);
    const QStringList bverEnc = lines(PadItem::BVER_ENC, run);
    EXPECT_EQ(lineOf(balVer, "1000000000000", "0000").mid(50, 13), "0000000147550");
    EXPECT_EQ(lineOf(bverEnc, "1000000000000", "0000").mid(50, 13), "0000000148550");
    EXPECT_EQ(lineOf(balVer, "1111101000000", "0201").mid(50, 13), "0000000100000");
    EXPECT_EQ(lineOf(bverEnc, "1111101000000", "0201").mid(50, 13), "0000000140000");
    EXPECT_EQ(lineOf(bverEnc, "8000000000000", "0000").mid(63, 13), "0000000012000");
    EXPECT_EQ(lineOf(bverEnc, "8211101000000", "0201").mid(63, 13), "0000000000000");
}

// Entity 1 alone, resources of setting "F": the source codes; entity 2's line is gone and the
// synthetic accounts lose its 75,50.
TEST_F(TrialBalanceFilesTest, BalVerOfOneEntityWithSourceCodes)
{
    PadRun run = runOf(december31, QStringLiteral(" AND (TABEMPRESA.EMPRESA = '1') "));
    run.parameters.vSIAPC = QStringLiteral("F");
    const QStringList written = lines(PadItem::BAL_VER, run);
    QStringList analytic;
    for (const QString &line : written.mid(11))
        analytic << line.mid(7, 17) + u' ' + line.mid(256, 5);
    EXPECT_EQ(analytic, QStringList({"11111010000000201 F0001", "11111010000000201 F0040",
                                     "11111010000000201 P0001", "11111020000000201 F0001",
                                     "11411010000000201  0001", "82111010000000201  0001"}));
    EXPECT_EQ(lineOf(written, "1000000000000", "0000").mid(50, 13), "0000000141000");
}

// A debit of 123.456.789.012,34 needs 14 digits: the last 13 are written and the line is
// reported.
TEST_F(TrialBalanceFilesTest, CutAmountKeepsTheWidthAndIsReported)
{
    database->run("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, VINGRUPO, "
                  "VINCODIGO) VALUES (2, '1141101000000', '2019-02-01', 5, 123456789012.34, "
                  "0.00, '001', '001')");
    const QStringList written = lines(PadItem::BAL_VER, runOf(december31));
    database->run("DELETE FROM CONDIA_TCE WHERE DEBIT = 123456789012.34");
    for (const QString &line : written)
        EXPECT_EQ(line.size(), 261);
    EXPECT_EQ(lineOf(written, "1141101000000", "0301").mid(50, 13), "2345678901234");
    ASSERT_FALSE(findings.isEmpty());
    EXPECT_EQ(findings.last(),
              "BVER_01 CONTA: 1141101000000 0301 X 1001 Valor maior que o campo do arquivo, "
              "gravados só os últimos dígitos: DEBITO (123456789012.34 em 13 caracteres), "
              "SALDO_ATUAL_DEVEDOR (123456789012.34 em 13 caracteres)");
}

TEST_F(TrialBalanceFilesTest, RdExtraWritesTheNonZeroDecemberBalances)
{
    // The period plays no part.
    WriterLines::expectEqual(lines(PadItem::RD_EXTRA, runOf(QDate(2019, 12, 10))),
                             TrialBalanceGolden::rdExtra());
    EXPECT_TRUE(exported);
    ASSERT_EQ(observer.rows.size(), 1);
    EXPECT_EQ(observer.rows[0].state, PadFileState::Written);
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

TEST_F(TrialBalanceFilesTest, RdExtraWithoutBalanceHasNoRecords)
{
    const QByteArray written
            = write(PadItem::RD_EXTRA, runOf(december31, " AND (TABEMPRESA.EMPRESA = '3') "));
    EXPECT_EQ(written, file(december31, {}));
    EXPECT_FALSE(exported);
    ASSERT_EQ(observer.rows.size(), 1);
    EXPECT_EQ(observer.rows[0].state, PadFileState::NoRecords);
}

// A null where a trial balance or RD_EXTRA needs an amount, a date or a type, set on a fresh
// copy of the fixture: a finding names the record and the column and the file ends as incorrect.
// A journal line or balance left out for it counts nowhere, neither in a line nor in a total: the
// file is the one written without that record.
class TrialBalanceNullTest : public TrialBalanceFilesTest,
                             public testing::WithParamInterface<NullRecordCase>
{
protected:
    TrialBalanceNullTest() { copy.run("ALTER TABLE CONDIA_TCE ALTER DATAE DROP NOT NULL"); }

    FixtureDatabase copy {{"basic.sql", "trialbalance.sql"}};
};

TEST_P(TrialBalanceNullTest, RecordIsReportedAndCountsNowhere)
{
    expectReportedAndCountedNowhere(GetParam(), copy, findings, [&] {
        return writtenFile(copy.connection(), GetParam().item, runOf(december31));
    });
}

INSTANTIATE_TEST_SUITE_P(
        Nulls, TrialBalanceNullTest,
        testing::Values(
                NullRecordCase {
                        "DebitOfAJournalLine", PadItem::BAL_VER,
                        "UPDATE CONDIA_TCE SET DEBIT = NULL WHERE BALCO = '1111101000000' AND "
                        "DATAE = '2019-03-10'",
                        "BVER_03 UG: 1, CONTA: 1111101000000, DATA: 10/03/2019, "
                        "CONDIA_TCE.DEBIT",
                        "DELETE FROM CONDIA_TCE WHERE DEBIT IS NULL"},
                NullRecordCase {
                        "CreditOfAnOpening", PadItem::BVER_ENC,
                        "UPDATE CONDIA_TCE SET CREDI = NULL WHERE BALCO = '1141101000000' AND "
                        "CREDI = 200.00",
                        "BVER_03 UG: 1, CONTA: 1141101000000, DATA: 01/01/2019, "
                        "CONDIA_TCE.CREDI",
                        "DELETE FROM CONDIA_TCE WHERE CREDI IS NULL"},
                // An opening counts whatever its date, the closing balance only when dated: the
                // undated opening would be in one and not in the other.
                NullRecordCase {
                        "DateOfAnOpening", PadItem::BAL_VER,
                        "UPDATE CONDIA_TCE SET DATAE = NULL WHERE BALCO = '8211101000000' AND "
                        "IE = 1",
                        "BVER_03 UG: 1, CONTA: 8211101000000, CONDIA_TCE.DATAE",
                        "DELETE FROM CONDIA_TCE WHERE DATAE IS NULL"},
                NullRecordCase {"AccountOfAJournalLine", PadItem::BAL_VER,
                                "UPDATE CONDIA_TCE SET BALCO = NULL WHERE DATAE = '2019-03-10'",
                                "BVER_03 UG: 1, DATA: 10/03/2019, CONDIA_TCE.BALCO",
                                "DELETE FROM CONDIA_TCE WHERE BALCO IS NULL"},
                // A bank account's line takes a resource: without it the line's amount would be
                // in the synthetic totals and in no analytic line.
                NullRecordCase {"ResourceOfABankLine", PadItem::BAL_VER,
                                "UPDATE CONDIA_TCE SET VINCODIGO = NULL WHERE DATAE = '2019-05-10'",
                                "BVER_06 UG: 1, CONTA: 1111101000000, CONDIA_TCE.VINCODIGO",
                                "DELETE FROM CONDIA_TCE WHERE VINCODIGO IS NULL"},
                // An accounting event's line is of some kind: without it, it is told, not lost.
                NullRecordCase {"KindOfAnEventLine", PadItem::BVER_ENC,
                                "UPDATE CONDIA_TCE SET IE = NULL, EVENTO = '3.R.040' WHERE "
                                "DATAE = '2019-12-20'",
                                "BVER_03 UG: 1, CONTA: 1111101000000, DATA: 20/12/2019, "
                                "CONDIA_TCE.IE",
                                "DELETE FROM CONDIA_TCE WHERE IE IS NULL"},
                // The account's amounts are in the synthetic totals above it, but in no line.
                NullRecordCase {"TypeOfAJournalAccount", PadItem::BAL_VER,
                                "UPDATE CONPLA_TCE SET TIPO = NULL WHERE BALCO = '1141101000000'",
                                "BVER_04 CONTA: 1141101000000, CONPLA_TCE.TIPO", nullptr},
                // Not a null, the same gap: a synthetic account's lines are in the totals above
                // it and in no line.
                NullRecordCase {"JournalOnASyntheticAccount", PadItem::BVER_ENC,
                                "UPDATE CONPLA_TCE SET TIPO = 'S' WHERE BALCO = '1141101000000'",
                                "BVER_05 CONTA: 1141101000000", nullptr},
                // The synthetic account is on no level.
                NullRecordCase {"LevelCodeOfASyntheticAccount", PadItem::BVER_ENC,
                                "UPDATE CONPLA_TCE SET N2 = NULL WHERE BALCO = '1100000000000'",
                                "BVER_04 CONTA: 1100000000000, CONPLA_TCE.N2", nullptr},
                // The account's amounts miss the totals of its level-3 account.
                NullRecordCase {"LevelCodeOfAJournalAccount", PadItem::BAL_VER,
                                "UPDATE CONPLA_TCE SET N3 = NULL WHERE BALCO = '1111101000000'",
                                "BVER_04 CONTA: 1111101000000, CONPLA_TCE.N3", nullptr},
                NullRecordCase {"DecemberBalance", PadItem::RD_EXTRA,
                                "UPDATE CONPLA_TCE_MES SET SALDO_FINAL = NULL WHERE BALCO = "
                                "'2188101010000' AND UG = 1 AND MES = 12",
                                "EXTRA_03 UG: 1, CONTA: 2188101010000, CONPLA_TCE_MES.SALDO_FINAL",
                                "DELETE FROM CONPLA_TCE_MES WHERE SALDO_FINAL IS NULL"},
                // Without a type the unit cannot be told.
                NullRecordCase {"TypeOfAnExtraBudgetaryAccount", PadItem::RD_EXTRA,
                                "UPDATE CONPLA_TCE SET TIPO = NULL WHERE BALCO = '2188101020000'",
                                "EXTRA_03 UG: 1, CONTA: 2188101020000, CONPLA_TCE.TIPO",
                                "DELETE FROM CONPLA_TCE_MES WHERE BALCO = '2188101020000'"}),
        [](const testing::TestParamInfo<NullRecordCase> &info) { return info.param.name; });

// Journal lines left out for several reasons at once, on a fresh copy of the fixture: lines of
// accounts the chart lacks (two of them alike, one also without debit, one also without
// resource), lines with an empty amount (two of them alike), date or kind, lines without
// resource. Each finding once per account or line, the accounts the chart lacks first (by
// account, then entity), then the empty values, then the missing resources (by line).
struct JournalGapsCase
{
    const char *name;
    PadItem item;
    QStringList findings;
};

void PrintTo(const JournalGapsCase &gapsCase, std::ostream *os)
{
    *os << gapsCase.name;
}

// The findings both files give for the fixture's lines, in order, before the first that differs.
QStringList gapsOfBothFiles()
{
    return {"BVER_02 UG: 2, CONTA: 3999999000000",
            "BVER_02 UG: 1, CONTA: 8211199000000",
            "BVER_02 UG: 1, CONTA: 9111101000000",
            "BVER_02 UG: 2, CONTA: 9111101000000",
            "BVER_03 UG: 1, CONTA: 1111102000000, DATA: 01/08/2019, CONDIA_TCE.CREDI",
            "BVER_03 UG: 1, CONTA: 1111102000000, DATA: 01/08/2019, CONDIA_TCE.CREDI",
            "BVER_03 UG: 1, CONTA: 1111102000000, DATA: 01/10/2019, CONDIA_TCE.IE",
            "BVER_03 UG: 1, CONTA: 8211101000000, CONDIA_TCE.DATAE"};
}

class TrialBalanceJournalGapsTest : public TrialBalanceFilesTest,
                                    public testing::WithParamInterface<JournalGapsCase>
{
protected:
    TrialBalanceJournalGapsTest()
    {
        copy.run("ALTER TABLE CONDIA_TCE ALTER DATAE DROP NOT NULL");
        const char *const lines[] = {
                "2, '9111101000000', '2019-02-01', NULL, 5, 10.00, 0.00, '001', '001', NULL",
                "1, '9111101000000', '2019-02-01', NULL, 5, 10.00, 0.00, '001', '001', NULL",
                "1, '9111101000000', '2019-02-01', NULL, 5, 10.00, 0.00, '001', '001', NULL",
                "2, '3999999000000', '2019-02-01', NULL, 5, NULL, 0.00, '001', '001', 7",
                "1, '8211199000000', '2019-03-01', NULL, 5, 1.00, 0.00, '001', NULL, NULL",
                "1, '1111102000000', '2019-08-01', NULL, 5, 5.00, NULL, '001', '001', NULL",
                "1, '1111102000000', '2019-08-01', NULL, 5, 5.00, NULL, '001', '001', NULL",
                "1, '8211101000000', '2019-09-01', NULL, 5, 2.00, 0.00, '001', NULL, 4",
                "1, '8211101000000', '2019-09-02', NULL, 5, 3.00, 0.00, NULL, '001', 3",
                "1, '8211101000000', NULL, NULL, 1, 4.00, 0.00, '001', '001', NULL",
                // Of a resource account of BAL_VER only; a closing entry of BVER_ENC only.
                "1, '1111101000000', '2019-11-01', NULL, 5, 6.00, 0.00, '001', NULL, 9",
                "1, '8211101000000', '2019-12-31', NULL, 32, 0.00, NULL, '001', '001', NULL",
        };
        for (const char *line : lines) {
            copy.run(QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, ISF, IE, DEBIT, "
                                    "CREDI, VINGRUPO, VINCODIGO, SEQ_SAGRES) VALUES (%1)")
                             .arg(QLatin1String(line)));
        }
        copy.run("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, EVENTO, DEBIT, CREDI, VINGRUPO, "
                 "VINCODIGO) VALUES (1, '1111102000000', '2019-10-01', NULL, '3.R.040', 1.00, "
                 "0.00, '001', '001')");
    }

    FixtureDatabase copy {{"basic.sql", "trialbalance.sql"}};
};

TEST_P(TrialBalanceJournalGapsTest, EveryLineLeftOutIsReportedOnceInOrder)
{
    const WrittenPadFile written
            = writtenFile(copy.connection(), GetParam().item, runOf(december31));
    EXPECT_EQ(written.state, PadFileState::Incorrect);
    const QStringList &expected = GetParam().findings;
    ASSERT_EQ(findings.size(), expected.size()) << findings.join('\n').toStdString();
    for (qsizetype index = 0; index < expected.size(); ++index)
        EXPECT_TRUE(findings.at(index).startsWith(expected.at(index) + u' '))
                << findings.at(index).toStdString() << " / " << expected.at(index).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
        Gaps, TrialBalanceJournalGapsTest,
        testing::Values(
                JournalGapsCase {"BalVer", PadItem::BAL_VER,
                                 gapsOfBothFiles()
                                         + QStringList {"BVER_03 UG: 2, CONTA: 3999999000000, "
                                                        "DATA: 01/02/2019, SEQ_SAGRES: 7, "
                                                        "CONDIA_TCE.DEBIT",
                                                        "BVER_06 UG: 1, CONTA: 1111101000000, "
                                                        "SEQ_SAGRES: 9, CONDIA_TCE.VINCODIGO",
                                                        "BVER_06 UG: 1, CONTA: 8211101000000, "
                                                        "SEQ_SAGRES: 3, CONDIA_TCE.VINGRUPO",
                                                        "BVER_06 UG: 1, CONTA: 8211101000000, "
                                                        "SEQ_SAGRES: 4, CONDIA_TCE.VINCODIGO",
                                                        "BVER_06 UG: 1, CONTA: 8211199000000, "
                                                        "CONDIA_TCE.VINCODIGO"}},
                JournalGapsCase {"BverEnc", PadItem::BVER_ENC,
                                 gapsOfBothFiles()
                                         + QStringList {"BVER_03 UG: 1, CONTA: 8211101000000, "
                                                        "DATA: 31/12/2019, CONDIA_TCE.CREDI",
                                                        "BVER_03 UG: 2, CONTA: 3999999000000, "
                                                        "DATA: 01/02/2019, SEQ_SAGRES: 7, "
                                                        "CONDIA_TCE.DEBIT",
                                                        "BVER_06 UG: 1, CONTA: 8211101000000, "
                                                        "SEQ_SAGRES: 3, CONDIA_TCE.VINGRUPO",
                                                        "BVER_06 UG: 1, CONTA: 8211101000000, "
                                                        "SEQ_SAGRES: 4, CONDIA_TCE.VINCODIGO",
                                                        "BVER_06 UG: 1, CONTA: 8211199000000, "
                                                        "CONDIA_TCE.VINCODIGO"}}),
        [](const testing::TestParamInfo<JournalGapsCase> &info) { return info.param.name; });

TEST(AccountLevelTest, LevelComesFromTheRunOfZerosThatEndsTheCode)
{
    const std::pair<QString, QString> cases[] = {
            {"1000000000000", "1"},  {"1100000000000", "2"}, {"1110000000000", "3"},
            {"1111000000000", "4"},  {"1111100000000", "5"}, {"1111110000000", "6"},
            {"1111101000000", "6"},  {"1111101010000", "7"}, {"1111101010100", "8"},
            {"1111101010101", "9"},  {"111110101010", "9"},  {"0000000000000", "1"},
            {"11111010000000", "6"},
    };
    for (const auto &[code, level] : cases)
        EXPECT_EQ(AccountLevel::NivelConta(code), level) << code.toStdString();
}

// Whole December runs through the run controller on a database without chart or journal.
class TrialBalanceRunTest : public testing::Test
{
protected:
    TrialBalanceRunTest()
    {
        run.settings.mes = 11;
        run.settings.edIni = QStringLiteral("01/12/2019");
        run.settings.edFim = QStringLiteral("31/12/2019");
        TrialBalanceWriters::registerIn(run.controller);
    }

    void generate()
    {
        const PadValidation validation = run.validate();
        ASSERT_FALSE(validation.hasError()) << run.observer.errors.join('\n').toStdString();
        run.controller.GERA_PAD(*validation.run);
    }

    PadRunHarness run;
    RecordingMessageSink sink;
};

// The trial balances are exported with no account and no line; RD_EXTRA has no records.
TEST_F(TrialBalanceRunTest, EmptyYearGivesTrialBalancesWithHeaderAndTrailer)
{
    generate();
    const QByteArray empty = file(december31, {});
    EXPECT_EQ(run.outputBytes("BAL_VER.txt"), empty);
    EXPECT_EQ(run.outputBytes("BVER_ENC.txt"), empty);
    EXPECT_EQ(run.outputBytes("RD_EXTRA.txt"), empty);
    ASSERT_EQ(run.observer.rows.size(), 3);
    EXPECT_EQ(run.observer.rows[0].state, PadFileState::Written);
    EXPECT_EQ(run.observer.rows[1].state, PadFileState::Written);
    EXPECT_EQ(run.observer.rows[2].state, PadFileState::NoRecords);
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_EQ(sink.messages()[0].text, "Arquivos Gerados Com Sucesso!");
}

TEST_F(TrialBalanceRunTest, RdExtraAloneWithoutBalanceExportsNothing)
{
    run.settings.checkAll(false);
    run.settings.ckItens[int(PadItem::RD_EXTRA)] = true;
    generate();
    ASSERT_EQ(run.observer.fileNames(), QStringList({"RD_EXTRA.txt"}));
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_EQ(sink.messages()[0].text, "Nenhum Arquivo para Ser Exportado!");
}

TEST_F(TrialBalanceRunTest, OtherMonthsWriteOnlyBalVer)
{
    run.settings.mes = 10;
    run.settings.edIni = QStringLiteral("01/11/2019");
    run.settings.edFim = QStringLiteral("30/11/2019");
    generate();
    EXPECT_EQ(run.observer.fileNames(), QStringList({"BAL_VER.txt"}));
}

} // namespace
