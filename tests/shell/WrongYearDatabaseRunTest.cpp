#include "DriverRun.h"
#include "HeadlessRunProcess.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "googletest.h"

#include "OneMonthSample.h"

#include <QDir>
#include <QFile>

#include <memory>

// Every headless run on a workstation whose 2019 database was overwritten with the 2018 one (the
// year folders' files copied over each other) while its VESKA.INI still says Ano=2019: the run is
// refused before it reads or writes anything, naming both years and the database file.
namespace {

const QString padRun = QStringLiteral(ZOBRIA_PAD_RUN);
const QString licitaconRun = QStringLiteral(ZOBRIA_LICITACON_RUN);
const QString reportRun = QStringLiteral(ZOBRIA_REPORT_RUN);

const QString olderFile = QStringLiteral("EMPENHO.TXT");
const QByteArray olderContent = "arquivo de uma geracao anterior\r\n";

class WrongYearDatabaseRunTest : public testing::TestWithParam<DriverRun>
{
protected:
    static void SetUpTestSuite()
    {
        sample = buildOneMonthSample(programFolder);
        const QString current = sample->databasePath(QStringLiteral("2019"));
        copied = QFile::remove(current)
                 && QFile::copy(sample->databasePath(QStringLiteral("2018")), current);
    }
    static void TearDownTestSuite() { sample.reset(); }

    static inline QString programFolder;
    static inline std::unique_ptr<SampleMunicipality> sample;
    static inline bool copied = false;
};

TEST_P(WrongYearDatabaseRunTest, IsRefusedNamingBothYearsAndTheDatabase)
{
    ASSERT_TRUE(copied);
    const DriverRun &driver = GetParam();
    QStringList arguments = QStringList {driver.programOption, programFolder} + driver.arguments;
    if (driver.program == padRun)
        arguments << QStringLiteral("--previous") << sample->previousYearFolder();
    const QString output = TestEnvironment::newFolder();
    QFile older(output + u'/' + olderFile);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly) && older.write(olderContent) > 0);
    older.close();
    HeadlessRunProcess run(driver.program, arguments, output, driver.outputOption);
    ASSERT_TRUE(run.finish());
    const QString said = run.said();
    const QString errors = run.errors();

    EXPECT_FALSE(run.crashed()) << said.toStdString();
    EXPECT_EQ(run.exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("VESKA2019.FDB é do exercício 2018, mas o sistema "
                                               "está configurado para o exercício 2019")))
            << said.toStdString();
    // Nothing was written: the folder holds the older file alone, as it was.
    EXPECT_EQ(QDir(output).entryList(QDir::Files), QStringList {olderFile});
    EXPECT_EQ(fileBytes(output + u'/' + olderFile), olderContent);
}

// Every driver, and the PAD run that first loads the previous year's files into the work tables.
std::vector<DriverRun> drivers()
{
    std::vector<DriverRun> all = oneRunOfEachDriver(padRun, licitaconRun, reportRun);
    all.push_back(DriverRun {"PadLoadingPreviousYear",
                             padRun,
                             {"--entity", "1", "--month", "1", "--load-previous"},
                             "--folder",
                             "--output"});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Drivers, WrongYearDatabaseRunTest, testing::ValuesIn(drivers()),
                         [](const testing::TestParamInfo<DriverRun> &info) {
                             return info.param.name;
                         });

} // namespace
