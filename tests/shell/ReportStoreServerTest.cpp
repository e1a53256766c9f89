#include "HeldRows.h"
#include "ServedSampleTest.h"
#include "ShortLockWait.h"
#include "StoringModules.h"

#include "platform/db/Query.h"
#include "shell/AccountingDatabase.h"

#include <QElapsedTimer>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <functional>

// The module's name in a test's name.
void PrintTo(const StoringModule &module, std::ostream *os)
{
    *os << module.name;
}

namespace {

const QString reportRun = QStringLiteral(ZOBRIA_REPORT_RUN);

// What the module said and how it ended.
struct StoreOutcome
{
    int exitCode = -1;
    QString said;
};

// The month every module stores, and the year of the sample's database.
const QString january = QStringLiteral("01");
const QString sampleYear = QStringLiteral("2019");

// The driver's arguments that run the module for January (whole municipality, as each module
// stores unless told otherwise).
QStringList januaryOf(const StoringModule &module)
{
    return {QStringLiteral("--") + QString::fromLatin1(module.option), january};
}

// A module of January stored through a private server, while a colleague's open edit holds the
// rows it stores; the test acts once the store's delete is seen waiting on them.
class ReportStoreServerTest : public ServedSampleTest,
                              public testing::WithParamInterface<StoringModule>
{
protected:
    void SetUp() override
    {
        ServedSampleTest::SetUp();
        if (HasFatalFailure())
            return;
        sample.build({.months = 1, .entities = 2, .rowsPerMonth = 10});
        ASSERT_TRUE(serveSample());
        HeadlessRunProcess::skipLeakCheckAtExit();
        // The module's first store leaves the rows the edit then holds.
        ASSERT_EQ(runModule().exitCode, 0);
    }

    QString yearDatabase() const
    {
        return server.address() + u':' + sample.databasePath(sampleYear);
    }

    StoreOutcome runModule()
    {
        QProcess process;
        startModule(process);
        return finish(process);
    }

    void startModule(QProcess &process) const
    {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(reportRun, januaryOf(GetParam())
                                         + QStringList {QStringLiteral("--program"), workstation,
                                                        QStringLiteral("--folder"), output});
    }

    QString table() const { return GetParam().stored().table; }

    static StoreOutcome finish(QProcess &process)
    {
        StoreOutcome outcome;
        if (process.state() != QProcess::NotRunning
            && !process.waitForFinished(WaitBound::milliseconds)) {
            process.kill();
            process.waitForFinished();
            outcome.said = QStringLiteral("the module did not end within the bound");
            return outcome;
        }
        outcome.said = QString::fromLocal8Bit(process.readAll());
        if (process.exitStatus() == QProcess::NormalExit)
            outcome.exitCode = process.exitCode();
        return outcome;
    }

    // Starts the module while the stored rows are held, waits until its delete waits on them,
    // acts on the module's process, and lets the module end.
    StoreOutcome runWhileHeld(const std::function<void(QProcess &module)> &act)
    {
        HeldRows held(AccountingDatabase::parameters(yearDatabase()),
                      QStringLiteral("UPDATE %1 SET MES = MES").arg(table()));
        QProcess process;
        startModule(process);
        {
            // scope: the monitoring connection goes before the server may
            Connection monitor(AccountingDatabase::parameters(yearDatabase()));
            if (!waitForAWaitingWrite(monitor, QStringLiteral("DELETE"), table())) {
                process.kill();
                process.waitForFinished();
                return {-1, QStringLiteral("the store's delete was never seen waiting")};
            }
        }
        act(process);
        return finish(process);
    }
};

// The server ends, as a crash ends it, while the store waits: the module says in Portuguese that
// the connection was lost, that the network or the server is the cause and that nothing of the
// store was kept, with the engine's own text alone after its label.
TEST_P(ReportStoreServerTest, AServerLostDuringTheStoreIsToldInPortuguese)
{
    const StoreOutcome outcome = runWhileHeld([this](QProcess &) { server.kill(); });
    const std::string said = outcome.said.toStdString();
    EXPECT_NE(outcome.exitCode, 0) << said;
    // Told once: no second account of the same loss (a reconnection, the print after it).
    for (const char *text :
         {"A conexão com o servidor de banco de dados foi perdida: verifique a rede e se o "
          "servidor está ligado (o arquivo da base não é a causa).",
          "A operação em andamento não foi concluída e nada dela foi gravado",
          "Mensagem do banco de dados: "})
        EXPECT_EQ(outcome.said.count(QString::fromUtf8(text)), 1) << text << '\n' << said;
    EXPECT_THAT(said, testing::Not(testing::HasSubstr("Ocorreram Problemas"))) << said;
    const qsizetype label = outcome.said.indexOf(u"Mensagem do banco de dados: ");
    ASSERT_GE(label, 0) << said;
    // The engine's words follow the label, not the program's; the driver's own account of the
    // files not written comes on the lines after the message.
    const QString afterLabel = outcome.said.mid(label).section(u'\n', 0, 0);
    EXPECT_TRUE(afterLabel.contains(u"connection", Qt::CaseInsensitive)) << said;
    EXPECT_FALSE(afterLabel.contains(u"gravado")) << said;
}

// The server hangs (its process stopped) while the store waits, and the module is sent SIGTERM:
// not even the cancellation gets an answer. The module gives its connection up and ends within
// two seconds with the signal's status, saying that the store was stopped; the server is let go
// once the module has ended, so that the colleague's rows are released.
TEST_P(ReportStoreServerTest, AStoreWhoseServerHangsEndsAtOnceOnSigterm)
{
    qint64 endedAfter = -1;
    const StoreOutcome outcome = runWhileHeld([this, &endedAfter](QProcess &module) {
        server.freeze();
        QElapsedTimer sinceSignal;
        sinceSignal.start();
        ::kill(pid_t(module.processId()), SIGTERM);
        if (module.waitForFinished(WaitBound::milliseconds))
            endedAfter = sinceSignal.elapsed();
        server.thaw();
    });
    const std::string said = outcome.said.toStdString();
    std::printf("%s\nended %lld ms after SIGTERM\n", said.c_str(),
                static_cast<long long>(endedAfter));
    ASSERT_GE(endedAfter, 0) << said;
    EXPECT_LT(endedAfter, 2000) << said;
    EXPECT_EQ(outcome.exitCode, 128 + SIGTERM) << said;
    EXPECT_THAT(said, testing::HasSubstr("pelo sinal SIGTERM"));
}

// The colleague keeps the rows for the whole wait: the store ends with the locked-record text
// naming what it stores, the annex, its month and year and its table.
TEST_P(ReportStoreServerTest, ARowHeldForTheWholeWaitNamesTheStoredAnnex)
{
    const ShortLockWait shortWait(sample.yearFolder(sampleYear) + QStringLiteral("KOVALPARAM.INI"));
    const StoreOutcome outcome = runWhileHeld([](QProcess &) {});
    const std::string said = outcome.said.toStdString();
    const QString record = GetParam().stored().heldRecord(january, sampleYear);
    EXPECT_TRUE(record.contains(u"mês 01/2019") && record.contains(table()))
            << record.toStdString();
    EXPECT_THAT(said, testing::HasSubstr("Acesso ao registro foi negado."));
    EXPECT_THAT(said, testing::HasSubstr("Registro: " + record.toStdString()));
    EXPECT_THAT(said, testing::Not(testing::HasSubstr("lock time-out")));
}

// Every module the report run offers that stores its month, as the run itself finds them.
INSTANTIATE_TEST_SUITE_P(Modules, ReportStoreServerTest, testing::ValuesIn(StoringModules::all()),
                         [](const testing::TestParamInfo<StoringModule> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
