#include "HeadlessRunProcess.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "OneMonthSample.h"

#include <csignal>
#include <memory>
#include <optional>

namespace {

// The headless annex run (education annexes I and II, health annex III) on the sample's program
// folder, in a process of its own writing each annex as PDF and spreadsheet into a folder of its
// own.
class ReportRunProcess : public HeadlessRunProcess
{
public:
    explicit ReportRunProcess(const QString &programFolder)
        : HeadlessRunProcess(QStringLiteral(ZOBRIA_REPORT_RUN), {"--program", programFolder},
                             TestEnvironment::newFolder(), QStringLiteral("--folder"),
                             {QStringLiteral("*")})
    { }

    // The line the run prints once its last annex is written.
    static constexpr const char *written = "Anexo III ";

    // The files that are not whole: a PDF without its end marker, a spreadsheet without the end
    // of its archive's directory, or any other file (a temporary one).
    QStringList cutFiles() const
    {
        return filesNotWhole([](const QString &name, const QByteArray &bytes) {
            if (name.endsWith(u".pdf"))
                return bytes.trimmed().endsWith("%%EOF");
            if (name.endsWith(u".xlsx"))
                return bytes.right(22).startsWith("PK\x05\x06");
            return false;
        });
    }
};

// The headless annex run on the demo's sample municipality, stopped with SIGTERM and SIGINT.
class ReportRunSignalTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        HeadlessRunProcess::skipLeakCheckAtExit();
        sample = buildOneMonthSample(programFolder);
    }
    static void TearDownTestSuite() { sample.reset(); }

    static inline QString programFolder;
    static inline std::unique_ptr<SampleMunicipality> sample;
};

// SIGINT and SIGTERM at moments spread over a run measured once without a signal: right after
// the database opened, among the annexes, and once the last annex is written. Each run stops
// within the time allowed and says which files it wrote, and those are the files in the folder,
// each whole.
TEST_F(ReportRunSignalTest, ASignalAtAnyMomentStopsTheRunAtOnceAndSaysWhatIsOnDisk)
{
    qint64 runMilliseconds = 0;
    {
        ReportRunProcess whole(programFolder);
        const std::optional<qint64> measured
                = whole.timeOfWholeRun(ReportRunProcess::opened, ReportRunProcess::written);
        ASSERT_TRUE(measured) << whole.said().toStdString();
        runMilliseconds = *measured;
        ASSERT_EQ(whole.outputFiles().size(), 6) << whole.said().toStdString();
    }
    using Moment = HeadlessRunProcess::SignalMoment;
    for (const Moment moment :
         {Moment {0.0, SIGTERM}, Moment {0.2, SIGINT}, Moment {0.4, SIGTERM}, Moment {0.6, SIGINT},
          Moment {0.8, SIGTERM}, Moment {std::nullopt, SIGINT}}) {
        ReportRunProcess run(programFolder);
        const std::optional<std::string> when
                = run.signalAt(moment, runMilliseconds, ReportRunProcess::written);
        ASSERT_TRUE(when) << run.said().toStdString();
        // Once the last annex is written only the databases' close is left, which may end
        // first: the run then ends as a whole run does.
        if (run.endedBeforeTheSignal()) {
            EXPECT_EQ(run.outputFiles().size(), 6) << *when;
            continue;
        }
        ASSERT_TRUE(run.finish()) << *when;
        run.expectStoppedBy(moment.signalNumber, "Geração dos relatórios", run.cutFiles(), *when);
    }
}

} // namespace
