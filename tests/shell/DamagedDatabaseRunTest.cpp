#include "DriverRun.h"
#include "HeadlessRunProcess.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "OneMonthSample.h"

#include <QFile>
#include <QRegularExpression>

#include <memory>

// Every headless run on a workstation whose year database was cut short after a copy gone wrong:
// the file still opens, or fails the open check, but the run must say in Portuguese that the
// file is damaged before any of the engine's own words.
namespace {

const QString padRun = QStringLiteral(ZOBRIA_PAD_RUN);
const QString licitaconRun = QStringLiteral(ZOBRIA_LICITACON_RUN);
const QString reportRun = QStringLiteral(ZOBRIA_REPORT_RUN);

const QString damageCause = QStringLiteral("danificado ou incompleto");
// The engine's words for a file it cannot read whole.
const QRegularExpression
        engineText(QStringLiteral("I/O error|Error while trying to read|appears corrupt|checksum"),
                   QRegularExpression::CaseInsensitiveOption);

class DamagedDatabaseRunTest : public testing::TestWithParam<DriverRun>
{
protected:
    // The sample is this program's own: its year database is cut to 70 % of its size once built.
    static void SetUpTestSuite()
    {
        sample = buildOneMonthSample(programFolder);
        QFile database(sample->databasePath(QStringLiteral("2019")));
        cut = database.resize(database.size() * 7 / 10);
    }
    static void TearDownTestSuite() { sample.reset(); }

    static inline QString programFolder;
    static inline std::unique_ptr<SampleMunicipality> sample;
    static inline bool cut = false;
};

// The run fails, gives the damaged-file cause, and never the engine's text before it.
TEST_P(DamagedDatabaseRunTest, SaysTheFileIsDamagedBeforeTheEnginesText)
{
    ASSERT_TRUE(cut);
    const DriverRun &driver = GetParam();
    QStringList arguments = QStringList {driver.programOption, programFolder} + driver.arguments;
    if (driver.program == padRun)
        arguments << QStringLiteral("--previous") << sample->previousYearFolder();
    HeadlessRunProcess run(driver.program, arguments, TestEnvironment::newFolder(),
                           driver.outputOption);
    ASSERT_TRUE(run.finish());
    const QString said = run.said();
    const QString errors = run.errors();

    EXPECT_FALSE(run.crashed()) << said.toStdString();
    EXPECT_NE(run.exitCode(), 0) << said.toStdString();
    const qsizetype cause = errors.indexOf(damageCause);
    EXPECT_GE(cause, 0) << said.toStdString();
    const QRegularExpressionMatch english = engineText.match(errors);
    if (english.hasMatch()) {
        EXPECT_LT(cause, english.capturedStart()) << said.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
        Drivers, DamagedDatabaseRunTest,
        testing::Values(
                DriverRun {
                        "Pad", padRun, {"--entity", "1", "--month", "1"}, "--folder", "--output"},
                DriverRun {"Licitacon",
                           licitaconRun,
                           {"--entity", "1", "--end", "31/12/2019"},
                           "--folder",
                           "--output"},
                DriverRun {"EducationAndHealthAnnexes", reportRun, {}, "--program", "--folder"},
                DriverRun {"Rreo3", reportRun, {"--report", "rreo3"}, "--program", "--folder"},
                DriverRun {"Rgf1", reportRun, {"--rgf1", "01"}, "--program", "--folder"}),
        [](const testing::TestParamInfo<DriverRun> &info) { return info.param.name; });

} // namespace
