#include "HeadlessRunProcess.h"
#include "HeldRows.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "OneMonthSample.h"
#include "ShortLockWait.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "shell/AccountingDatabase.h"

#include <QFile>

#include <csignal>
#include <initializer_list>
#include <memory>
#include <optional>

namespace {

// The expenditure files, the decrees and the journal, which writes three files.
const QString expenditureFiles
        = QStringLiteral("EMPENHO,LIQUIDAC,PAGAMENT,BAL_DESP,DECRETO,TCE_4111");

// The files a run of the items writes.
int filesWritten(const QString &items)
{
    return int(items.split(u',').size()) + (items.contains(u"TCE_4111") ? 2 : 0);
}

// The headless PAD run of the files for entity 1 for January on the sample's program folder, in
// a process of its own writing into a folder of its own.
class PadRunProcess : public HeadlessRunProcess
{
public:
    explicit PadRunProcess(const QString &programFolder, const QString &files = expenditureFiles,
                           const QString &outputFolder = TestEnvironment::newFolder())
        : HeadlessRunProcess(
                QStringLiteral(ZOBRIA_PAD_RUN),
                {"--folder", programFolder, "--entity", "1", "--month", "1", "--files", files},
                outputFolder)
    { }

    // The line the run prints once its files are all written.
    static constexpr const char *written = "Total ";

    // The PAD files left in the folder that lack their trailer.
    QStringList cutFiles() const
    {
        return filesNotWhole([](const QString &name, const QByteArray &bytes) {
            return name.compare(u"LEIAME.txt", Qt::CaseInsensitive) == 0
                   || bytes.contains("FINALIZADOR");
        });
    }
};

// The headless PAD run on the demo's sample municipality, one month, stopped with SIGTERM. The
// entities' court codes are emptied before each run, so that every run lifts and restores their
// lock dates before its files.
class PadRunSignalTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        HeadlessRunProcess::skipLeakCheckAtExit();
        sample = buildOneMonthSample(programFolder);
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
            rows.append(query.value(0).toString() + u' '
                        + query.value(1).toDate().toString(Qt::ISODate) + u' '
                        + query.value(2).toDate().toString(Qt::ISODate));
        return rows;
    }

    // The entities that have a court code.
    int entitiesWithACode()
    {
        return count(QStringLiteral("select count(*) from TABEMPRESA where CODAUDESP is not null"));
    }

    int count(const QString &select)
    {
        Query query(*m_database, select);
        query.execute();
        EXPECT_TRUE(query.next());
        const int counted = query.value(0).toInt();
        query.close();
        return counted;
    }

    // Starts a run once the colleague's edit holds the entities' rows; true once the run shows
    // its wait for entity 1.
    testing::AssertionResult waitForTheLift(PadRunProcess &run)
    {
        if (run.waitUntilOpen()
            && waitForAWaitingWrite(*m_database, QStringLiteral("UPDATE"),
                                    QStringLiteral("TABEMPRESA"))
            && run.waitForLine("Aguardando a liberação do registro (entidade 1), em uso por "
                               "outro usuário..."))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << run.said().toStdString();
    }

    // The run stopped within the time allowed, with the status and the message of the signal
    // sent, the message names as written exactly the files on the disk and says that no further
    // file was generated only when one was left, the lock dates are as they were and no file is
    // cut short. The court codes are emptied again for the next run.
    void expectCleanStop(PadRunProcess &run, int signalNumber, const std::string &when,
                         const QString &files = expenditureFiles)
    {
        ASSERT_TRUE(run.finish()) << when;
        run.expectStoppedBy(signalNumber, "Geração dos arquivos do PAD", run.cutFiles(), when);
        run.expectFilesLeftSaid(filesWritten(files), when);
        EXPECT_EQ(lockDates(), m_lockDates) << when;
        Query(*m_database, QStringLiteral("update TABEMPRESA set CODAUDESP = null")).execute();
    }

    // Runs the files once to its end, measured from the open database to the line of the files
    // written, then once for each moment, signalled at that moment, and expects a clean stop.
    void signalAtMoments(const QString &files,
                         std::initializer_list<HeadlessRunProcess::SignalMoment> moments)
    {
        qint64 runMilliseconds = 0;
        {
            PadRunProcess whole(programFolder, files);
            const std::optional<qint64> measured
                    = whole.timeOfWholeRun(PadRunProcess::opened, PadRunProcess::written);
            ASSERT_TRUE(measured) << whole.said().toStdString();
            runMilliseconds = *measured;
            Query(*m_database, QStringLiteral("update TABEMPRESA set CODAUDESP = null")).execute();
        }
        for (const HeadlessRunProcess::SignalMoment moment : moments) {
            PadRunProcess run(programFolder, files);
            const std::optional<std::string> when
                    = run.signalAt(moment, runMilliseconds, PadRunProcess::written);
            ASSERT_TRUE(when) << run.said().toStdString();
            // Once the files are written only the timing table is left, which may end first.
            if (run.endedBeforeTheSignal())
                continue;
            expectCleanStop(run, moment.signalNumber, *when, files);
        }
    }

    static inline QString programFolder;
    static inline std::unique_ptr<SampleMunicipality> sample;
    std::unique_ptr<Connection> m_database;
    QStringList m_lockDates;
};

// SIGINT and SIGTERM at moments spread over a run measured once without a signal: right after
// the database opened, among the files, and once every file is written (while the run times
// the statements again for its table). Each run stops within the time allowed and says which
// files it wrote, and those are the files on the disk.
TEST_F(PadRunSignalTest, ASignalAtAnyMomentStopsTheRunAtOnceAndSaysWhatIsOnDisk)
{
    using Moment = HeadlessRunProcess::SignalMoment;
    signalAtMoments(expenditureFiles,
                    {Moment {0.0, SIGINT}, Moment {0.3, SIGTERM}, Moment {0.6, SIGINT},
                     Moment {0.9, SIGTERM}, Moment {std::nullopt, SIGINT}});
}

// The revenue file's statement covers the twelve months of the year; a run of that file alone
// spends its time there: at the warm-up, in the file and in the timings after it. A signal at
// any moment of it stops the run as promptly as elsewhere.
TEST_F(PadRunSignalTest, ASignalWhileTheRevenueFileIsReadStopsTheRunAtOnce)
{
    using Moment = HeadlessRunProcess::SignalMoment;
    signalAtMoments(QStringLiteral("RECEITA"),
                    {Moment {0.05, SIGTERM}, Moment {0.2, SIGINT}, Moment {0.4, SIGTERM},
                     Moment {0.6, SIGINT}, Moment {std::nullopt, SIGTERM}});
}

// The lock dates are lifted and restored in one transaction before the files. A transaction of
// the test holds the entities' rows, so that the run waits on them: the signal cancels the wait
// while the rows are still held, and the dates stay as they were.
TEST_F(PadRunSignalTest, ASignalEndsAWaitOnLockedRowsAtOnce)
{
    Connection holder(AccountingDatabase::parameters(sample->databasePath(QStringLiteral("2019"))));
    TransactionGuard holding(holder);
    Query(holder, QStringLiteral("update TABEMPRESA set TRAVA = TRAVA")).execute();
    PadRunProcess run(programFolder);
    ASSERT_TRUE(run.waitUntilOpen()) << run.said().toStdString();
    ASSERT_TRUE(waitForAWaitingWrite(*m_database, QStringLiteral("UPDATE"),
                                     QStringLiteral("TABEMPRESA")))
            << run.said().toStdString();

    run.signal(SIGTERM);
    ASSERT_TRUE(run.finish());
    holding.rollback();

    expectCleanStop(run, SIGTERM, "lock-date phase");
}

// A colleague's open edit holds the entities' rows while the run lifts their lock dates, and
// stays open. The run waits its bound and ends with the locked-record text naming the entity,
// exits 1, and leaves the lock dates, the court codes and the older file of its folder as they
// were. The deduction codes, filled on their own before, are stored, and the message says so
// instead of saying that nothing was. The run ends while the rows are still held: the wait has
// its bound.
TEST_F(PadRunSignalTest, ARunOnEntitiesHeldToTheBoundEndsInTheLockedRecordTextSayingWhatIsStored)
{
    const ShortLockWait shortWait(sample->yearFolder(QStringLiteral("2019"))
                                  + QStringLiteral("KOVALPARAM.INI"));
    Query(*m_database, QStringLiteral("update RECORC_DEDUCOES set COD_TCE = null")).execute();
    const int deductions = count(QStringLiteral("select count(*) from RECORC_DEDUCOES"));
    ASSERT_GT(deductions, 1) << "the sample has no deductions to fill";
    const QString output = TestEnvironment::newFolder();
    const QByteArray olderFile = "older EMPENHO of an earlier run\r\n";
    {
        QFile older(output + QStringLiteral("/EMPENHO.txt"));
        ASSERT_TRUE(older.open(QIODevice::WriteOnly) && older.write(olderFile) > 0);
    }
    HeldRows holding(AccountingDatabase::parameters(sample->databasePath(QStringLiteral("2019"))),
                     QStringLiteral("update TABEMPRESA set TRAVA = TRAVA"));
    PadRunProcess run(programFolder, expenditureFiles, output);
    ASSERT_TRUE(waitForTheLift(run));

    ASSERT_TRUE(run.finish());
    holding.rollback();

    run.expectEndedOnALockedRecord(
            "entidade 1",
            QStringLiteral("Foi gravado apenas o código no Tribunal de %1 deduções da receita "
                           "(RECORC_DEDUCOES.COD_TCE); as datas de trava e o código das entidades "
                           "no Tribunal continuam como estavam.")
                    .arg(deductions)
                    .toStdString(),
            "held");
    EXPECT_THAT(run.errors().toStdString(),
                testing::Not(testing::HasSubstr("Nenhuma alteração foi gravada")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from RECORC_DEDUCOES where COD_TCE = "
                                   "'9' || CODRE")),
              deductions);
    EXPECT_EQ(lockDates(), m_lockDates);
    EXPECT_EQ(entitiesWithACode(), 0);
    EXPECT_EQ(run.outputFiles(), QStringList {QStringLiteral("EMPENHO.txt")});
    QFile older(output + QStringLiteral("/EMPENHO.txt"));
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), olderFile);
}

// A colleague's open edit holds the entities' rows while the run lifts their lock dates, and
// ends once the run shows its wait: a commit of a new lock date of entity 1, a commit that
// changed nothing, or a rollback. The row is free: the run lifts and restores the lock dates as
// the colleague left them, fills the court codes, writes its files and exits 0.
TEST_F(PadRunSignalTest, ARunOnEntitiesReleasedDuringTheWaitKeepsTheirLocksAndWritesItsFiles)
{
    struct Case
    {
        const char *label;
        const char *colleaguesEdit;
        bool commits;
        // Entity 1's general lock date afterwards; none: as it was.
        std::optional<QDate> generalLock;
    };
    const Case cases[] = {
            {"a change committed",
             "update TABEMPRESA set TRAVA = iif(EMPRESA = 1, cast('2019-06-30' as date), TRAVA)",
             true, QDate(2019, 6, 30)},
            {"nothing changed, committed", "update TABEMPRESA set TRAVA = TRAVA", true,
             std::nullopt},
            {"rolled back", "update TABEMPRESA set TRAVA = '2019-06-30'", false, std::nullopt},
    };
    const ShortLockWait shortWait(
            sample->yearFolder(QStringLiteral("2019")) + QStringLiteral("KOVALPARAM.INI"), 20);
    Query read(*m_database, QStringLiteral("select TRAVA from TABEMPRESA where EMPRESA = 1"));
    read.execute();
    ASSERT_TRUE(read.next());
    const Value generalLockOfEntityOne = read.value(0);
    read.close();
    for (const Case &c : cases) {
        QStringList expectedLocks = m_lockDates;
        if (c.generalLock) {
            QStringList entityOne = expectedLocks.first().split(u' ');
            entityOne[1] = c.generalLock->toString(Qt::ISODate);
            expectedLocks.first() = entityOne.join(u' ');
        }
        HeldRows holding(
                AccountingDatabase::parameters(sample->databasePath(QStringLiteral("2019"))),
                QString::fromUtf8(c.colleaguesEdit));
        PadRunProcess run(programFolder);
        ASSERT_TRUE(waitForTheLift(run)) << c.label;
        holding.end(c.commits);

        ASSERT_TRUE(run.finish()) << c.label;

        EXPECT_EQ(run.exitCode(), 0) << c.label << run.said().toStdString();
        EXPECT_EQ(lockDates(), expectedLocks) << c.label;
        EXPECT_EQ(entitiesWithACode(), m_lockDates.size()) << c.label;
        EXPECT_EQ(run.outputFiles().size(), filesWritten(expenditureFiles)) << c.label;
        EXPECT_THAT(run.cutFiles(), testing::IsEmpty()) << c.label;
        Query putBack(*m_database, QStringLiteral("update TABEMPRESA set CODAUDESP = null, "
                                                  "TRAVA = iif(EMPRESA = 1, ?, TRAVA)"));
        putBack.bind(0, generalLockOfEntityOne);
        putBack.execute();
    }
}

} // namespace
