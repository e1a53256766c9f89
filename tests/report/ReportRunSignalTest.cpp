#include "HeadlessRunProcess.h"
#include "HeldRows.h"
#include "StoringModules.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "OneMonthSample.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AccountingDatabase.h"

#include <QFile>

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
    // With no report named, the education and health annexes.
    explicit ReportRunProcess(const QString &programFolder, const QStringList &report = {})
        : HeadlessRunProcess(QStringLiteral(ZOBRIA_REPORT_RUN),
                             QStringList {"--program", programFolder} + report,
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

    // A run that a signal stopped says that and nothing else on its error output: no error of
    // the statement the signal cancelled, no failure of what that statement was part of.
    void expectOnlyTheStopMessage(int signalNumber, const std::string &when)
    {
        const QStringList lines = errors().trimmed().split(u'\n');
        EXPECT_EQ(lines.size(), 1) << when << '\n' << errors().toStdString();
        EXPECT_TRUE(lines.constFirst().startsWith(
                QStringLiteral("Geração dos relatórios interrompida pelo sinal ")
                + QLatin1String(signalName(signalNumber))))
                << when << '\n'
                << errors().toStdString();
    }
};

// The headless annex run on the demo's sample municipality, stopped with SIGTERM and SIGINT.
class ReportRunSignalTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        HeadlessRunProcess::skipLeakCheckAtExit();
        // The runs' error output holds what they say alone, without the platform's notice of
        // a missing runtime folder.
        const QString runtime = TestEnvironment::newFolder();
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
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
        run.expectOnlyTheStopMessage(moment.signalNumber, *when);
    }
}

// The statements that store a month compute it first and then replace its stored rows. A
// transaction of the test holds those rows, so that the run is seen waiting on them in the
// middle of its calculation when the signal comes: the run says that it stopped, and no error of
// the statement the signal cancelled nor of the calculation it ended.
TEST_F(ReportRunSignalTest, ASignalDuringACalculationSaysOnlyThatTheRunStopped)
{
    const ConnectionParameters sampleDatabase
            = AccountingDatabase::parameters(sample->databasePath(QStringLiteral("2019")));
    Connection monitor(sampleDatabase);
    Connection holder(sampleDatabase);
    // Every module the run offers that stores its month, by SIGTERM and SIGINT in turn.
    int signalNumber = SIGINT;
    for (const StoringModule &module : StoringModules::all()) {
        signalNumber = signalNumber == SIGINT ? SIGTERM : SIGINT;
        const QStringList report {QStringLiteral("--") + QString::fromLatin1(module.option),
                                  QStringLiteral("12")};
        // The table of the stored rows that the run replaces.
        const QString table = module.stored().table;
        const std::string what = report.join(u' ').toStdString();
        {
            // The month stored once, so that there are rows to replace.
            ReportRunProcess whole(programFolder, report);
            ASSERT_TRUE(whole.finish() && !whole.crashed() && whole.exitCode() == 0)
                    << what << '\n'
                    << whole.said().toStdString();
        }
        TransactionGuard holding(holder);
        Query(holder, QStringLiteral("update %1 set MES = MES where MES = '12'").arg(table))
                .execute();
        ReportRunProcess run(programFolder, report);
        ASSERT_TRUE(run.waitUntilOpen()) << what << '\n' << run.said().toStdString();
        ASSERT_TRUE(waitForAWaitingWrite(monitor, QStringLiteral("DELETE"), table))
                << what << '\n'
                << run.said().toStdString();

        run.signal(signalNumber);
        ASSERT_TRUE(run.finish()) << what;
        holding.rollback();
        run.expectStoppedBy(signalNumber, "Geração dos relatórios", run.cutFiles(), what);
        run.expectOnlyTheStopMessage(signalNumber, what);
    }
}

} // namespace
