#include "TestEnvironment.h"
#include "googletest.h"

#include "SampleMunicipality.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/AccountingDatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <memory>

namespace {

constexpr int interruptedBySigterm = 128 + SIGTERM;

// The headless PAD run of entity 1 for January on the sample's program folder (the expenditure
// files, the decrees and the journal), in a process of its own writing into a folder of its own.
class PadRunProcess
{
public:
    explicit PadRunProcess(const QString &programFolder)
        : m_output(TestEnvironment::newFolder())
    {
        m_process.start(QStringLiteral(ZOBRIA_PAD_RUN),
                        {"--folder", programFolder, "--entity", "1", "--month", "1", "--files",
                         "EMPENHO,LIQUIDAC,PAGAMENT,BAL_DESP,DECRETO,TCE_4111", "--output",
                         m_output});
    }

    // Waits for the line the run prints once the database is open and the signals are its own.
    bool waitUntilOpen() { return waitForLine("Database "); }
    // Waits for the line the run prints once its files are all written.
    bool waitUntilWritten() { return waitForLine("Total "); }
    // True when the run has already printed that line.
    bool hasWrittenAll()
    {
        m_process.waitForReadyRead(0);
        while (m_process.canReadLine()) {
            if (m_process.readLine().startsWith("Total "))
                return true;
        }
        return false;
    }

    void signal(int signalNumber) { ::kill(pid_t(m_process.processId()), signalNumber); }

    bool finish()
    {
        const bool finished = m_process.waitForFinished(120'000);
        m_console = QString::fromLocal8Bit(m_process.readAllStandardOutput());
        m_errors = QString::fromLocal8Bit(m_process.readAllStandardError());
        return finished;
    }

    bool crashed() const { return m_process.exitStatus() == QProcess::CrashExit; }
    int exitCode() const { return m_process.exitCode(); }
    QString errors() const { return m_errors; }
    // What the run said, for a run that did not go as expected.
    QString said()
    {
        if (m_process.state() != QProcess::NotRunning)
            finish();
        return m_console + m_errors;
    }

    // The PAD files left in the folder that lack their trailer.
    QStringList cutFiles() const
    {
        QStringList cut;
        const QDir folder(m_output);
        for (const QString &name : folder.entryList({"*.txt", "*.TXT"}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (name.compare(u"LEIAME.txt", Qt::CaseInsensitive) != 0
                && (!file.open(QIODevice::ReadOnly) || !file.readAll().contains("FINALIZADOR")))
                cut.append(name);
        }
        return cut;
    }

private:
    bool waitForLine(const QByteArray &start)
    {
        const QDeadlineTimer deadline(60'000);
        while (!deadline.hasExpired()) {
            while (m_process.canReadLine()) {
                if (m_process.readLine().startsWith(start))
                    return true;
            }
            m_process.waitForReadyRead(int(deadline.remainingTime()));
            if (m_process.state() == QProcess::NotRunning && !m_process.canReadLine())
                return false;
        }
        return false;
    }

    QString m_output;
    QProcess m_process;
    QString m_console;
    QString m_errors;
};

// The headless PAD run on the demo's sample municipality, one month, stopped with SIGTERM. The
// entities' court codes are emptied before each run, so that every run lifts and restores their
// lock dates before its files.
class PadRunSignalTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        programFolder = TestEnvironment::newFolder() + u'/';
        sample = std::make_unique<SampleMunicipality>(programFolder,
                                                      QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                                                      QStringLiteral(ZOBRIA_DEMO_DIR));
        sample->build({.months = 1, .entities = 2, .rowsPerMonth = 10});
    }
    static void TearDownTestSuite() { sample.reset(); }

    void SetUp() override
    {
        m_database = std::make_unique<Connection>(
                AccountingDatabase::parameters(sample->databasePath(QStringLiteral("2019"))));
        Query(*m_database, QStringLiteral("update TABEMPRESA set CODAUDESP = null")).execute();
        m_lockDates = lockDates();
    }

    QStringList lockDates()
    {
        Query query(*m_database, QStringLiteral("select EMPRESA, TRAVA, TRAVADIARIO from "
                                                "TABEMPRESA order by EMPRESA"));
        query.execute();
        QStringList rows;
        while (query.next())
            rows.append(query.value(0).toString() + u' ' + query.value(1).toString() + u' '
                        + query.value(2).toString());
        return rows;
    }

    // The run stopped at a safe point with its message and status, the lock dates are as they
    // were and no file is cut short. The court codes are emptied again for the next run.
    void expectCleanStop(PadRunProcess &run, const QString &moment)
    {
        ASSERT_TRUE(run.finish()) << moment.toStdString();
        EXPECT_FALSE(run.crashed()) << moment.toStdString();
        EXPECT_EQ(run.exitCode(), interruptedBySigterm) << moment.toStdString() << '\n'
                                                        << run.said().toStdString();
        EXPECT_THAT(run.errors().toStdString(),
                    testing::HasSubstr("Geração dos arquivos do PAD interrompida pelo sinal "
                                       "SIGTERM"))
                << moment.toStdString();
        EXPECT_EQ(lockDates(), m_lockDates) << moment.toStdString();
        EXPECT_EQ(run.cutFiles(), QStringList()) << moment.toStdString();
        Query(*m_database, QStringLiteral("update TABEMPRESA set CODAUDESP = null")).execute();
    }

    static inline QString programFolder;
    static inline std::unique_ptr<SampleMunicipality> sample;
    std::unique_ptr<Connection> m_database;
    QStringList m_lockDates;
};

// SIGTERM at moments spread over a run until its files are all written, measured once without a
// signal: every run stops, none ends in a crash, none goes on to the end as if nothing happened.
TEST_F(PadRunSignalTest, SigtermAtAnyMomentStopsTheRunCleanly)
{
    qint64 runMilliseconds = 0;
    {
        PadRunProcess whole(programFolder);
        ASSERT_TRUE(whole.waitUntilOpen()) << whole.said().toStdString();
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(whole.waitUntilWritten()) << whole.said().toStdString();
        runMilliseconds = clock.elapsed();
        ASSERT_TRUE(whole.finish());
        ASSERT_EQ(whole.exitCode(), 0) << whole.said().toStdString();
        EXPECT_EQ(lockDates(), m_lockDates);
        Query(*m_database, QStringLiteral("update TABEMPRESA set CODAUDESP = null")).execute();
    }
    constexpr int moments = 20;
    for (int moment = 0; moment < moments; ++moment) {
        const qint64 delay = runMilliseconds * moment / moments;
        PadRunProcess run(programFolder);
        ASSERT_TRUE(run.waitUntilOpen()) << run.said().toStdString();
        QThread::msleep(delay);
        // A signal that comes once every file is written may find the process on its way out.
        const bool finishedBefore = run.hasWrittenAll();
        run.signal(SIGTERM);
        const QString when = QStringLiteral("%1 ms of %2").arg(delay).arg(runMilliseconds);
        if (finishedBefore) {
            ASSERT_TRUE(run.finish());
            EXPECT_TRUE(!run.crashed() || run.exitCode() == SIGTERM) << when.toStdString();
            continue;
        }
        expectCleanStop(run, when);
    }
}

} // namespace
