#include "HeadlessRunProcess.h"
#include "HeldRows.h"
#include "ServedSampleTest.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "SampleMunicipality.h"
#include "ShortLockWait.h"
#include "WaitBound.h"

#include "licitacon/LicitaconFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/AccountingDatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <memory>
#include <optional>

namespace {

// The headless LicitaCon run of group 1 up to the end of the year on the sample's program
// folder, in a process of its own writing into a folder of its own.
class LicitaconRunProcess : public HeadlessRunProcess
{
public:
    explicit LicitaconRunProcess(const QString &programFolder)
        : HeadlessRunProcess(QStringLiteral(ZOBRIA_LICITACON_RUN),
                             {"--folder", programFolder, "--group", "1", "--end", "31/12/2019"},
                             TestEnvironment::newFolder())
    { }

    // The line the run prints last, which shows on its way out.
    static constexpr const char *ended = "Total ";

    // The documents saved beside the files: every file of the folder but the run's files and
    // its lock file.
    int documentsOnDisk() const
    {
        const QStringList names = QDir(outputFolder()).entryList(QDir::Files | QDir::Hidden);
        return int(std::count_if(names.cbegin(), names.cend(), [](const QString &name) {
            return !name.endsWith(u".txt", Qt::CaseInsensitive)
                   && !name.endsWith(u".LCK", Qt::CaseInsensitive);
        }));
    }

    // The run says how many documents it saved: as many as are on the disk.
    void expectDocumentsSaid(const std::string &when) const
    {
        const int documents = documentsOnDisk();
        if (documents == 0) {
            EXPECT_FALSE(errors().contains(u"documento")) << when;
            return;
        }
        const QString said = documents == 1
                                     ? QStringLiteral("1 documento foi gravado completo na pasta")
                                     : QStringLiteral("%1 documentos foram gravados completos "
                                                      "na pasta")
                                               .arg(documents);
        EXPECT_TRUE(errors().contains(said)) << when << '\n' << errors().toStdString();
    }

    // The files that are not as the run let go to its end wrote them: a file cut short, or
    // ended without its last line end. A file's header may count joined rows its lines merge,
    // so a whole file is told by its header's count and its records, equal to the whole run's.
    QStringList cutFiles(const LicitaconRunProcess &whole) const
    {
        const QString wholeFolder = whole.outputFolder() + u'/';
        return filesNotWhole([&wholeFolder](const QString &name, const QByteArray &bytes) {
            QFile wholeFile(wholeFolder + name);
            if (!bytes.endsWith("\r\n") || !wholeFile.open(QIODevice::ReadOnly))
                return false;
            const QByteArray wholeBytes = wholeFile.readAll();
            const qsizetype headerEnd = bytes.indexOf('\n');
            const qsizetype wholeHeaderEnd = wholeBytes.indexOf('\n');
            const auto count = [](const QByteArray &file, qsizetype end) {
                const QByteArray header = file.left(end).trimmed();
                return header.mid(header.lastIndexOf('|') + 1);
            };
            return count(bytes, headerEnd) == count(wholeBytes, wholeHeaderEnd)
                   && bytes.mid(headerEnd) == wholeBytes.mid(wholeHeaderEnd);
        });
    }
};

// The headless LicitaCon run on the demo's sample municipality, stopped with SIGTERM. The marks
// of what was sent are the state a stopped run must leave as it found it.
class LicitaconRunSignalTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { HeadlessRunProcess::skipLeakCheckAtExit(); }

    LicitaconRunSignalTest()
    {
        m_sample.build({.months = 1, .entities = 3, .rowsPerMonth = 1, .tenders = 40});
        QFile::copy(databasePath(), unmarkedCopy());
        connect();
    }

    QString databasePath() const { return m_sample.databasePath(QStringLiteral("2019")); }
    QString unmarkedCopy() const { return m_programFolder + QStringLiteral("unmarked.fdb"); }

    void connect()
    {
        m_database = std::make_unique<Connection>(AccountingDatabase::parameters(databasePath()));
        m_marks = marks();
    }

    // Puts the database back as it was before any run marked what it sent.
    void unmark()
    {
        m_database.reset();
        ASSERT_TRUE(QFile::remove(databasePath()));
        ASSERT_TRUE(QFile::copy(unmarkedCopy(), databasePath()));
        connect();
    }

    // How many tenders and contracts are marked as sent, and how many are not.
    QStringList marks()
    {
        Query query(*m_database,
                    QStringLiteral("select 'L', ENVIOU_TCE, DTENVIO_TCE, count(*) from "
                                   "CADLICITACAO group by 2, 3 union all "
                                   "select 'C', ENVIOU_TCE, DTENVIO_TCE, count(*) from "
                                   "CONTRATOS group by 2, 3"));
        query.execute();
        QStringList rows;
        while (query.next())
            rows.append(QStringList {query.value(0).toString(), query.value(1).toString(),
                                     query.value(2).toDate().toString(Qt::ISODate),
                                     query.value(3).toString()}
                                .join(u'|'));
        rows.sort();
        return rows;
    }

    // The run stopped within the time allowed, with the status and the message of the signal
    // sent; the message names as written exactly the files on the disk, counts the documents
    // on it, says that no further file was generated only when one was left and that nothing
    // was marked, nothing was, and no file is cut short.
    // The files are compared with those of the run let go to its end.
    void expectCleanStop(LicitaconRunProcess &run, int signalNumber, const std::string &when,
                         const LicitaconRunProcess &whole)
    {
        ASSERT_TRUE(run.finish()) << when;
        run.expectStoppedBy(signalNumber, "Geração dos arquivos do LicitaCon", run.cutFiles(whole),
                            when);
        run.expectFilesLeftSaid(LicitaconFiles::Count, when);
        run.expectDocumentsSaid(when);
        EXPECT_THAT(run.errors().toStdString(), testing::HasSubstr("nada foi marcado como enviado"))
                << when;
        EXPECT_EQ(marks(), m_marks) << when;
    }

    // The keys (NUMLIC) of the tenders that meet the condition.
    QStringList tenders(const QString &condition)
    {
        Query query(*m_database,
                    QStringLiteral("select NUMLIC from CADLICITACAO where ") + condition);
        query.execute();
        QStringList keys;
        while (query.next())
            keys.append(query.value(0).toString());
        return keys;
    }

    // The rows of the tenders held by a colleague's open edit, so that the run's marking waits
    // on them.
    std::unique_ptr<HeldRows> holdTheTenders() const
    {
        return std::make_unique<HeldRows>(
                AccountingDatabase::parameters(databasePath()),
                QStringLiteral("update CADLICITACAO set ENVIOU_TCE = ENVIOU_TCE"));
    }

    // Waits until the run opened the database and its marking, once every file is written, is
    // seen waiting on the held rows of the table.
    testing::AssertionResult waitForTheMarking(LicitaconRunProcess &run,
                                               const QString &table
                                               = QStringLiteral("CADLICITACAO"))
    {
        if (run.waitUntilOpen()
            && waitForAWaitingWrite(*m_database, QStringLiteral("UPDATE"), table,
                                    2 * WaitBound::milliseconds))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << run.said().toStdString();
    }

    const QString m_programFolder = TestEnvironment::newFolder() + u'/';
    SampleMunicipality m_sample {m_programFolder, QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                                 QStringLiteral(ZOBRIA_DEMO_DIR)};
    std::unique_ptr<Connection> m_database;
    QStringList m_marks;
};

// SIGTERM and SIGINT at moments spread over a run measured once without a signal: right after
// the database opened and among the files. Each run stops within the time allowed, says which
// files it wrote, and those are the files on the disk; nothing is marked as sent.
TEST_F(LicitaconRunSignalTest, ASignalAmongTheFilesStopsTheRunAtOnceAndSaysWhatIsOnDisk)
{
    LicitaconRunProcess whole(m_programFolder);
    const std::optional<qint64> runMilliseconds
            = whole.timeOfWholeRun(LicitaconRunProcess::opened, LicitaconRunProcess::ended);
    ASSERT_TRUE(runMilliseconds) << "the run without a signal failed";
    ASSERT_NE(marks(), m_marks) << "the sample has nothing to mark";
    unmark();
    struct Moment
    {
        double fraction;
        int signalNumber;
    };
    for (const Moment moment :
         {Moment {0.0, SIGTERM}, Moment {0.3, SIGINT}, Moment {0.6, SIGTERM}}) {
        LicitaconRunProcess run(m_programFolder);
        ASSERT_TRUE(run.waitUntilOpen()) << run.said().toStdString();
        const qint64 delay = qint64(double(*runMilliseconds) * moment.fraction);
        // On a busy machine a run may end before the moment: the signals as the run ends are
        // the last test's.
        if (!run.signalAfter(delay, moment.signalNumber, LicitaconRunProcess::ended)) {
            ASSERT_TRUE(run.finish());
            unmark();
            continue;
        }
        expectCleanStop(run, moment.signalNumber,
                        QStringLiteral("%1 ms of %2 %3")
                                .arg(delay)
                                .arg(*runMilliseconds)
                                .arg(QString::fromLatin1(
                                        HeadlessRunProcess::signalName(moment.signalNumber)))
                                .toStdString(),
                        whole);
    }
}

// Once every file is written the run marks what it sent. A transaction of the test holds the
// tenders' rows, so that the marking waits on them: the signal cancels the wait while the rows
// are still held, every file is on the disk and nothing is marked.
TEST_F(LicitaconRunSignalTest, ASignalAfterTheLastFileEndsTheMarkingAtOnce)
{
    LicitaconRunProcess whole(m_programFolder);
    ASSERT_TRUE(whole.timeOfWholeRun(LicitaconRunProcess::opened, LicitaconRunProcess::ended))
            << whole.said().toStdString();
    unmark();
    const std::unique_ptr<HeldRows> holding = holdTheTenders();
    LicitaconRunProcess run(m_programFolder);
    ASSERT_TRUE(waitForTheMarking(run));

    run.signal(SIGINT);
    ASSERT_TRUE(run.finish());
    holding->rollback();

    expectCleanStop(run, SIGINT, "marking", whole);
    EXPECT_EQ(run.outputFiles().size(), LicitaconFiles::Count);
    EXPECT_GT(run.documentsOnDisk(), 0);
}

// A colleague's open edit holds the tenders' rows while the run marks what it sent, and stays
// open. The marking waits its bound, showing what it waits for, and the run ends with the
// locked-record text naming a tender, says that its files are whole and nothing was marked,
// exits 1, and nothing is marked. The run ends while the rows are still held: the wait has its
// bound.
TEST_F(LicitaconRunSignalTest, AMarkingOnTendersHeldToTheBoundEndsInTheLockedRecordText)
{
    LicitaconRunProcess whole(m_programFolder);
    ASSERT_TRUE(whole.timeOfWholeRun(LicitaconRunProcess::opened, LicitaconRunProcess::ended))
            << whole.said().toStdString();
    unmark();
    const ShortLockWait shortWait(m_sample.yearFolder(QStringLiteral("2019"))
                                  + QStringLiteral("KOVALPARAM.INI"));
    const std::unique_ptr<HeldRows> holding = holdTheTenders();
    LicitaconRunProcess run(m_programFolder);
    ASSERT_TRUE(waitForTheMarking(run));
    ASSERT_TRUE(run.waitForLine("Aguardando a liberação do registro (licitação "))
            << run.said().toStdString();

    ASSERT_TRUE(run.finish());
    holding->rollback();

    run.expectEndedOnALockedRecord("licitação ",
                                   "Os 22 arquivos do LicitaCon foram gravados completos, mas "
                                   "nenhuma licitação ou contrato foi marcado como enviado.",
                                   "held");
    EXPECT_EQ(marks(), m_marks);
    EXPECT_EQ(run.outputFiles().size(), LicitaconFiles::Count);
    EXPECT_THAT(run.cutFiles(whole), testing::IsEmpty());
}

// A colleague's open edit holds tenders' or contracts' rows while the run marks what it sent,
// and ends once the run shows its wait: a commit of a change, a commit that changed nothing, or
// a rollback. The rows are free: the marking reads them again and marks, all in one
// transaction, what still qualifies, leaving the colleague's own mark, and the run exits 0.
TEST_F(LicitaconRunSignalTest, AMarkingOnRowsReleasedDuringTheWaitMarksWhatStillQualifies)
{
    const QStringList unsent = tenders(QStringLiteral("DTENVIO_TCE is null"));
    LicitaconRunProcess whole(m_programFolder);
    ASSERT_TRUE(whole.timeOfWholeRun(LicitaconRunProcess::opened, LicitaconRunProcess::ended))
            << whole.said().toStdString();
    const QStringList allMarked = marks();
    QStringList markedByTheRun = tenders(QStringLiteral("DTENVIO_TCE is not null"));
    markedByTheRun.removeIf([&unsent](const QString &key) { return !unsent.contains(key); });
    ASSERT_FALSE(markedByTheRun.isEmpty()) << "the run marked no tender";
    const QString tender = markedByTheRun.first();
    ASSERT_TRUE(allMarked.filter(QRegularExpression(QStringLiteral("^C\\|S\\|"))).size() > 0)
            << "the run marked no contract";
    // The colleague marks the tender as sent on a date of their own.
    const QString colleagueMarks
            = QStringLiteral("update CADLICITACAO set ENVIOU_TCE = 'S', DTENVIO_TCE = "
                             "'2019-12-15' where NUMLIC = %1")
                      .arg(tender);
    Query(*m_database, colleagueMarks).execute();
    const QStringList allButTheColleagues = marks();
    unmark();
    struct Case
    {
        const char *label;
        QString colleaguesEdit;
        QString table;
        bool commits;
        QStringList marksAfter;
    };
    const QString tenders = QStringLiteral("CADLICITACAO");
    const QString contracts = QStringLiteral("CONTRATOS");
    const Case cases[] = {
            {"a tender marked by the colleague", colleagueMarks, tenders, true,
             allButTheColleagues},
            {"tenders, nothing changed", QStringLiteral("update CADLICITACAO set CADLIC = CADLIC"),
             tenders, true, allMarked},
            {"contracts, nothing changed",
             QStringLiteral("update CONTRATOS set ENVIOU_TCE = ENVIOU_TCE"), contracts, true,
             allMarked},
            {"tenders, rolled back", QStringLiteral("update CADLICITACAO set ENVIOU_TCE = 'S'"),
             tenders, false, allMarked},
    };
    for (const Case &c : cases) {
        HeldRows holding(AccountingDatabase::parameters(databasePath()), c.colleaguesEdit);
        LicitaconRunProcess run(m_programFolder);
        ASSERT_TRUE(waitForTheMarking(run, c.table)) << c.label;
        ASSERT_TRUE(run.waitForLine("Aguardando a liberação do registro ("))
                << c.label << run.said().toStdString();
        holding.end(c.commits);

        ASSERT_TRUE(run.finish()) << c.label;

        EXPECT_EQ(run.exitCode(), 0) << c.label << run.said().toStdString();
        EXPECT_EQ(marks(), c.marksAfter) << c.label;
        EXPECT_EQ(run.outputFiles().size(), LicitaconFiles::Count) << c.label;
        unmark();
    }
}

// A signal as the run ends, from its last file to the process's exit: whatever the moment, what
// the run says last tells every file on the disk and what was marked, and the database holds
// exactly those marks. A signal that comes before the run's last words is told as a stop (128 +
// its number); after them the run's own status stands.
TEST_F(LicitaconRunSignalTest, ASignalAsTheRunEndsIsToldWithWhatWasMarked)
{
    LicitaconRunProcess whole(m_programFolder);
    ASSERT_TRUE(whole.timeOfWholeRun(LicitaconRunProcess::opened, LicitaconRunProcess::ended))
            << whole.said().toStdString();
    const QStringList allMarked = marks();
    const QRegularExpressionMatch counts
            = QRegularExpression(QStringLiteral("Marked as sent: (\\d+) tender\\(s\\), (\\d+) "
                                                "contract\\(s\\)"))
                      .match(whole.said());
    ASSERT_TRUE(counts.hasMatch()) << whole.said().toStdString();
    const std::string markedSaid = QStringLiteral("%1 licitação(ões) e %2 contrato(s) foram "
                                                  "marcados como enviados")
                                           .arg(counts.captured(1), counts.captured(2))
                                           .toStdString();
    unmark();
    const QByteArray lastFile = LicitaconFiles::all().constLast().fileName().toLatin1();
    for (const int delay : {0, 50, 150, 400, 800}) {
        const std::string when = std::to_string(delay) + " ms after the last file";
        LicitaconRunProcess run(m_programFolder);
        ASSERT_TRUE(run.waitForLine(lastFile)) << run.said().toStdString();
        QThread::msleep(delay);
        run.signal(SIGINT);
        ASSERT_TRUE(run.finish()) << when;
        EXPECT_FALSE(run.crashed()) << when;
        EXPECT_LT(run.millisecondsFromSignalToEnd(), HeadlessRunProcess::stopMilliseconds) << when;
        const bool marked = marks() == allMarked;
        EXPECT_TRUE(marked || marks() == m_marks) << when;
        EXPECT_EQ(run.outputFiles().size(), LicitaconFiles::Count) << when;
        if (run.exitCode() == 0) {
            EXPECT_TRUE(marked) << when;
            EXPECT_THAT(run.said().toStdString(),
                        testing::HasSubstr(counts.captured(0).toStdString()))
                    << when;
        } else {
            EXPECT_EQ(run.exitCode(), 128 + SIGINT) << when << '\n' << run.said().toStdString();
            EXPECT_THAT(run.errors().toStdString(),
                        testing::HasSubstr("Geração dos arquivos do LicitaCon interrompida pelo "
                                           "sinal SIGINT"))
                    << when;
            EXPECT_THAT(run.errors().toStdString(),
                        testing::HasSubstr(marked ? markedSaid : "nada foi marcado como enviado"))
                    << when << '\n'
                    << run.errors().toStdString();
            EXPECT_EQ(run.filesSaidWritten(), run.outputFiles()) << when;
        }
        unmark();
    }
}

class LicitaconServerLossTest : public ServedSampleTest
{ };

// The server ends, as a crash ends it, while a LicitaCon run writes its files through it. The
// run says in Portuguese that the connection to the database was lost, names the files it wrote
// complete (exactly those that replaced the older files of the folder, whose other files stay
// as they were) and that nothing was marked. The server is killed once the run's first file
// replaced its older copy; the run cannot end without the server after that, as each later file
// and the marking ask it.
TEST_F(LicitaconServerLossTest, ARunThatLosesTheServerSaysSoAndNamesTheFilesItWrote)
{
    sample.build({.months = 1, .entities = 3, .rowsPerMonth = 1, .tenders = 40});
    ASSERT_TRUE(serveSample());
    QStringList names;
    for (const LicitaconFileInfo &info : LicitaconFiles::all())
        names.append(info.fileName());
    ASSERT_TRUE(writeOlderFiles(names));

    HeadlessRunProcess run(QStringLiteral(ZOBRIA_LICITACON_RUN),
                           {"--folder", workstation, "--group", "1", "--end", "31/12/2019"},
                           output);
    ASSERT_TRUE(killTheServerOnceReplaced(run, names.constFirst()));

    expectTheLossTold(run, "Geração dos arquivos do LicitaCon", names.constFirst());
    EXPECT_THAT(run.errors().toStdString(), testing::HasSubstr("nada foi marcado como enviado"));
}

} // namespace
