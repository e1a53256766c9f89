#include "DriverRun.h"
#include "HeadlessRunProcess.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "googletest.h"

#include "OneMonthSample.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/AccountingDatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <memory>
#include <string_view>

// The headless PAD run of BVMOVANT, which reads the previous year's database, on a workstation
// whose ARQ2018/VESKA2018.FDB is not the 2018 database it should be. The run first writes the
// file from the sound database; with the database spoilt, it fails: the file of the first run
// stays byte for byte, its status row reads "Com Erro", the driver exits with 1, and the run
// says what is wrong with the database, not that it is missing when it is there.
namespace {

const QString padDriver = QStringLiteral(ZOBRIA_PAD_RUN);
const QString reportDriver = QStringLiteral(ZOBRIA_REPORT_RUN);

struct Spoilt
{
    const char *name;
    // Turns the sample's 2018 database into what the workstation has.
    std::function<bool(const QString &previous, const QString &current)> spoil;
    // What the run says of it.
    const char *said;
    bool found;
};

bool setYear(const QString &database, const QString &year)
{
    Connection connection(AccountingDatabase::parameters(database));
    Query update(connection, QStringLiteral("UPDATE CADCLI SET MEXER = ?"));
    update.bind(0, year);
    update.execute();
    return true;
}

const Spoilt spoilts[] = {
        {"CopyOfTheCurrentYear",
         [](const QString &previous, const QString &current) {
             return QFile::remove(previous) && QFile::copy(current, previous);
         },
         "VESKA2018.FDB é do exercício 2019, mas deveria ser do exercício 2018", true},
        {"YearSetTo2017",
         [](const QString &previous, const QString &) {
             return setYear(previous, QStringLiteral("2017"));
         },
         "VESKA2018.FDB é do exercício 2017, mas deveria ser do exercício 2018", true},
        {"CutTo8192Bytes",
         [](const QString &previous, const QString &) { return QFile::resize(previous, 8192); },
         "VESKA2018.FDB, não pôde ser aberta. O arquivo não é uma Base de Dados, ou está "
         "danificado ou incompleto.",
         true},
        {"Missing",
         [](const QString &previous, const QString &) { return QFile::remove(previous); },
         "VESKA2018.FDB, não foi encontrada", false},
};

class PreviousYearDatabaseRunTest : public testing::TestWithParam<Spoilt>
{
protected:
    static void SetUpTestSuite() { sample = buildOneMonthSample(programFolder); }
    static void TearDownTestSuite() { sample.reset(); }

    static std::unique_ptr<HeadlessRunProcess> run(const QString &output)
    {
        return std::make_unique<HeadlessRunProcess>(padDriver,
                                                    QStringList {"--folder", programFolder,
                                                                 "--entity", "1", "--month", "1",
                                                                 "--files", "BVMOVANT"},
                                                    output);
    }

    static inline QString programFolder;
    static inline std::unique_ptr<SampleMunicipality> sample;
};

TEST_P(PreviousYearDatabaseRunTest, KeepsTheOlderFileAndSaysWhatIsWrongWithTheDatabase)
{
    const Spoilt &spoilt = GetParam();
    const QString previous = sample->databasePath(QStringLiteral("2018"));
    const QByteArray whole = fileBytes(previous);
    ASSERT_FALSE(whole.isEmpty());
    const QString output = TestEnvironment::newFolder();
    const QString written = output + QStringLiteral("/BVMOVANT.TXT");
    {
        const std::unique_ptr<HeadlessRunProcess> sound = run(output);
        ASSERT_TRUE(sound->finish());
        ASSERT_EQ(sound->exitCode(), 0) << sound->said().toStdString();
    }
    const QByteArray older = fileBytes(written);
    ASSERT_FALSE(older.endsWith("FINALIZADOR0000000000")) << older.toStdString();

    const bool spoiled = spoilt.spoil(previous, sample->databasePath(QStringLiteral("2019")));
    const std::unique_ptr<HeadlessRunProcess> failed = run(output);
    const bool finished = failed->finish();
    QFile restored(previous);
    const bool restoredWhole
            = restored.open(QIODevice::WriteOnly) && restored.write(whole) == whole.size();
    restored.close();
    ASSERT_TRUE(spoiled);
    ASSERT_TRUE(finished);
    ASSERT_TRUE(restoredWhole);

    const QString said = failed->said();
    EXPECT_FALSE(failed->crashed()) << said.toStdString();
    EXPECT_EQ(failed->exitCode(), 1) << said.toStdString();
    EXPECT_EQ(fileBytes(written), older);
    EXPECT_EQ(QDir(output).entryList(QDir::Files | QDir::Hidden),
              QStringList {QStringLiteral("BVMOVANT.TXT")});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^BVMOVANT\\.TXT +Com Erro "),
                                   QRegularExpression::MultilineOption)
                        .match(said)
                        .hasMatch())
            << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromUtf8(spoilt.said))) << said.toStdString();
    EXPECT_EQ(said.contains(QStringLiteral("não foi encontrada")), !spoilt.found)
            << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(PreviousYearDatabases, PreviousYearDatabaseRunTest,
                         testing::ValuesIn(spoilts),
                         [](const testing::TestParamInfo<Spoilt> &info) {
                             return info.param.name;
                         });

// The reports that compare with the previous year, on the same workstation with the 2019 database
// copied over the 2018 one: the previous year's figures are not read from it, the run says why,
// and it ends as without a previous year's database (no stored figures: exit 1).
class PreviousYearDatabaseReportTest : public testing::TestWithParam<DriverRun>
{
protected:
    static void SetUpTestSuite()
    {
        sample = buildOneMonthSample(programFolder);
        const QString previous = sample->databasePath(QStringLiteral("2018"));
        copied = QFile::remove(previous)
                 && QFile::copy(sample->databasePath(QStringLiteral("2019")), previous);
    }
    static void TearDownTestSuite() { sample.reset(); }

    static inline QString programFolder;
    static inline std::unique_ptr<SampleMunicipality> sample;
    static inline bool copied = false;
};

TEST_P(PreviousYearDatabaseReportTest, SaysThePreviousYearsDatabaseIsOfAnotherYear)
{
    ASSERT_TRUE(copied);
    const DriverRun &driver = GetParam();
    HeadlessRunProcess run(driver.program,
                           QStringList {driver.programOption, programFolder} + driver.arguments,
                           TestEnvironment::newFolder(), driver.outputOption);
    ASSERT_TRUE(run.finish());
    const QString said = run.said();
    EXPECT_FALSE(run.crashed()) << said.toStdString();
    EXPECT_EQ(run.exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(run.errors().contains(
            QStringLiteral("VESKA2018.FDB é do exercício 2019, mas deveria ser do exercício 2018")))
            << said.toStdString();
}

// The report runs but the education annexes, which the driver gives the previous year only when
// its file is named with --previous.
std::vector<DriverRun> reportsWithThePreviousYear()
{
    std::vector<DriverRun> reports;
    for (const DriverRun &driver : oneRunOfEachDriver(padDriver, QString(), reportDriver)) {
        if (driver.program == reportDriver
            && std::string_view(driver.name) != "EducationAndHealthAnnexes")
            reports.push_back(driver);
    }
    return reports;
}

INSTANTIATE_TEST_SUITE_P(Reports, PreviousYearDatabaseReportTest,
                         testing::ValuesIn(reportsWithThePreviousYear()),
                         [](const testing::TestParamInfo<DriverRun> &info) {
                             return info.param.name;
                         });

} // namespace
