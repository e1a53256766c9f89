#include "DriverRun.h"
#include "HeadlessRunProcess.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "OneMonthSample.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>
#include <tuple>

// The headless runs on a workstation whose error log cannot be written: the run stops before it
// writes anything, saying in Portuguese which file and why.
namespace {

const QString padRun = QStringLiteral(ZOBRIA_PAD_RUN);
const QString licitaconRun = QStringLiteral(ZOBRIA_LICITACON_RUN);
const QString logName = QStringLiteral("LOG_ERROS_KROVAL.XML");

// What stands in the error log's place in the program folder, and the reason the run gives.
struct LogFault
{
    const char *name;
    std::function<bool(const QString &log)> make;
    const char *reason;

    friend void PrintTo(const LogFault &fault, std::ostream *os) { *os << fault.name; }
};

class ErrorLogFaultRunTest : public testing::TestWithParam<std::tuple<DriverRun, LogFault>>
{
protected:
    static void SetUpTestSuite() { sample = buildOneMonthSample(programFolder); }
    static void TearDownTestSuite() { sample.reset(); }

    // The log an earlier run left goes first.
    void SetUp() override { TearDown(); }
    void TearDown() override
    {
        QDir(log()).removeRecursively();
        QFile::remove(log());
    }

    static QString log() { return programFolder + logName; }

    static inline QString programFolder;
    static inline std::unique_ptr<SampleMunicipality> sample;
};

// The run ends with status 1 and the one Portuguese line naming the log and the reason, before
// any file or lock file reached the output folder; what stood in the log's place stays.
TEST_P(ErrorLogFaultRunTest, StopsNamingTheLogAndTheReasonBeforeWritingAnything)
{
    const auto &[driver, fault] = GetParam();
    ASSERT_TRUE(fault.make(log()));
    const QString output = TestEnvironment::newFolder();
    QStringList arguments = QStringList {driver.programOption, programFolder} + driver.arguments;
    if (driver.program == padRun)
        arguments << QStringLiteral("--previous") << sample->previousYearFolder();
    HeadlessRunProcess run(driver.program, arguments, output, driver.outputOption);
    ASSERT_TRUE(run.finish());

    EXPECT_EQ(run.exitCode(), 1) << run.said().toStdString();
    const QString runName
            = driver.program == padRun ? QStringLiteral("PAD") : QStringLiteral("LicitaCon");
    // The first line; a sanitized build's leak check may add its own after it.
    EXPECT_EQ(run.errors().section(u'\n', 0, 0),
              QStringLiteral("Falha na geração dos arquivos do %1: Não foi possível gravar o log "
                             "de erros %2: %3.")
                      .arg(runName, log(), QString::fromUtf8(fault.reason)));
    EXPECT_TRUE(QDir(output).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QFileInfo(log()).isDir() || QFileInfo(log()).isSymLink());
}

INSTANTIATE_TEST_SUITE_P(
        Runs, ErrorLogFaultRunTest,
        testing::Combine(
                testing::Values(DriverRun {"Pad",
                                           padRun,
                                           {"--entity", "1", "--month", "1"},
                                           "--folder",
                                           "--output"},
                                DriverRun {"Licitacon",
                                           licitaconRun,
                                           {"--entity", "1", "--end", "31/12/2019"},
                                           "--folder",
                                           "--output"}),
                testing::Values(LogFault {"AFolderOfItsName",
                                          [](const QString &log) { return QDir().mkdir(log); },
                                          "o nome é de uma pasta"},
                                // A link left to a log in a folder since removed.
                                LogFault {"ALinkToAFolderGone",
                                          [](const QString &log) {
                                              return QFile::link(
                                                      QFileInfo(log).path()
                                                              + QStringLiteral("/removida/")
                                                              + logName,
                                                      log);
                                          },
                                          "a pasta não existe"})),
        [](const testing::TestParamInfo<std::tuple<DriverRun, LogFault>> &info) {
            return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
        });

} // namespace
