#include "DatabaseFileDamage.h"
#include "DriverRun.h"
#include "HeadlessRunProcess.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "googletest.h"

#include "OneMonthSample.h"

#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <memory>
#include <tuple>

// Every headless run on a workstation whose year database was cut short after a copy gone wrong,
// has damaged pages, or the on-disk structure of another engine version: the file still opens,
// or fails the open check, but the run must say in Portuguese what is wrong with the file before
// any of the engine's own words.
namespace {

const QString padRun = QStringLiteral(ZOBRIA_PAD_RUN);
const QString licitaconRun = QStringLiteral(ZOBRIA_LICITACON_RUN);
const QString reportRun = QStringLiteral(ZOBRIA_REPORT_RUN);

// The engine's words for a file it cannot read whole, a page that fails its checks, or a file of
// another on-disk structure.
const QRegularExpression engineText(
        QStringLiteral("I/O error|Error while trying to read|appears corrupt|checksum|appears "
                       "encrypted|consistency check|on-disk structure"),
        QRegularExpression::CaseInsensitiveOption);
const QString engineLabel = QStringLiteral("Mensagem do banco de dados:");

// One way the year database is damaged, and the Portuguese cause the run gives for it. The
// client record (CADCLI), which every run reads first, stands in the damaged pages.
struct Damage
{
    const char *name;
    std::function<void(DatabaseFileDamage &file)> spoil;
    const char *cause;
};

const Damage damages[] = {
        // A copy cut short: 70 % of the file.
        {"CutShort", nullptr, "danificado ou incompleto"},
        // The page headers overwritten: the engine takes them for encrypted pages.
        {"PageHeadersOverwritten",
         [](DatabaseFileDamage &file) {
             file.overwritePageStarts(file.dataPagesOf(QStringLiteral("CADCLI")));
         },
         "A Base de Dados está danificada"},
        // Bytes inside the rows: an internal consistency check of the engine (wrong record
        // length).
        {"RowsScrambled",
         [](DatabaseFileDamage &file) {
             file.scrambleRows(file.dataPagesOf(QStringLiteral("CADCLI")));
         },
         "A Base de Dados está danificada"},
        {"OtherStructureVersion", [](DatabaseFileDamage &file) { file.setStructureVersion(11); },
         "outra versão do Firebird"},
};

class DamagedDatabaseRunTest : public testing::TestWithParam<std::tuple<DriverRun, Damage>>
{
protected:
    // The sample is this program's own, built once; each test damages a copy of its year
    // database in place.
    static void SetUpTestSuite()
    {
        sample = buildOneMonthSample(programFolder);
        whole = fileBytes(sample->databasePath(QStringLiteral("2019")));
    }
    static void TearDownTestSuite() { sample.reset(); }

    static bool damage(const Damage &damage)
    {
        const QString database = sample->databasePath(QStringLiteral("2019"));
        QFile file(database);
        if (!file.open(QIODevice::WriteOnly) || file.write(whole) != whole.size())
            return false;
        file.close();
        if (!damage.spoil)
            return file.resize(whole.size() * 7 / 10);
        DatabaseFileDamage spoilt(database);
        damage.spoil(spoilt);
        return spoilt.save();
    }

    static inline QString programFolder;
    static inline std::unique_ptr<SampleMunicipality> sample;
    static inline QByteArray whole;
};

// The run fails, gives the cause in Portuguese, and only then, after the one label, the
// engine's text.
TEST_P(DamagedDatabaseRunTest, SaysTheCauseBeforeTheEnginesText)
{
    const auto &[driver, kind] = GetParam();
    ASSERT_FALSE(whole.isEmpty());
    ASSERT_TRUE(damage(kind));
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
    const qsizetype cause = errors.indexOf(QString::fromUtf8(kind.cause));
    EXPECT_GE(cause, 0) << said.toStdString();
    // One label for each time the cause is said (a fatal error at the open is said as its box
    // and as the run's end).
    EXPECT_EQ(errors.count(engineLabel), errors.count(QString::fromUtf8(kind.cause)))
            << said.toStdString();
    const QRegularExpressionMatch english = engineText.match(errors);
    EXPECT_TRUE(english.hasMatch()) << said.toStdString();
    EXPECT_LT(cause, errors.indexOf(engineLabel)) << said.toStdString();
    EXPECT_LT(errors.indexOf(engineLabel), english.capturedStart()) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
        DriversAndDamages, DamagedDatabaseRunTest,
        testing::Combine(testing::ValuesIn(oneRunOfEachDriver(padRun, licitaconRun, reportRun)),
                         testing::ValuesIn(damages)),
        [](const testing::TestParamInfo<std::tuple<DriverRun, Damage>> &info) {
            return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
        });

} // namespace
