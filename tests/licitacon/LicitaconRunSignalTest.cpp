#include "HeadlessRunProcess.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "SampleMunicipality.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/AccountingDatabase.h"

#include <QFile>

#include <csignal>
#include <memory>
#include <optional>

namespace {

constexpr int interruptedBySigterm = 128 + SIGTERM;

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

    // The files whose header does not count the lines they hold: a file cut short.
    QStringList cutFiles() const
    {
        return filesNotWhole([](const QString &, const QByteArray &bytes) {
            const QList<QByteArray> lines = bytes.split('\n');
            const qsizetype written = lines.size() - (lines.last().isEmpty() ? 1 : 0);
            const QByteArray header = lines.first().trimmed();
            return header.mid(header.lastIndexOf('|') + 1).toLongLong() == written;
        });
    }
};

// The headless LicitaCon run on the demo's sample municipality, stopped with SIGTERM. The marks
// of what was sent are the state a stopped run must leave as it found it.
class LicitaconRunSignalTest : public testing::Test
{
protected:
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
                                     query.value(2).toString(), query.value(3).toString()}
                                .join(u'|'));
        rows.sort();
        return rows;
    }

    const QString m_programFolder = TestEnvironment::newFolder() + u'/';
    SampleMunicipality m_sample {m_programFolder, QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                                 QStringLiteral(ZOBRIA_DEMO_DIR)};
    std::unique_ptr<Connection> m_database;
    QStringList m_marks;
};

// SIGTERM at eight moments spread over the files of a run, measured once without a signal:
// every run stops with its message and status, none crashes, none marks anything as sent and
// no file is left cut short. A run is not always as long as the measured one: a signal that
// comes after its last file and its marks finds the run complete, and ends the process only then.
TEST_F(LicitaconRunSignalTest, SigtermStopsTheRunWithoutMarkingAnything)
{
    const std::optional<qint64> runMilliseconds
            = LicitaconRunProcess(m_programFolder)
                      .timeOfWholeRun(LicitaconRunProcess::opened, LicitaconRunProcess::ended);
    ASSERT_TRUE(runMilliseconds) << "the run without a signal failed";
    ASSERT_NE(marks(), m_marks) << "the sample has nothing to mark";
    unmark();
    // The last moments are kept clear of the marking at the end of the run.
    constexpr int moments = 8;
    int interrupted = 0;
    for (int moment = 0; moment < moments; ++moment) {
        const qint64 delay = *runMilliseconds * moment / (moments + 2);
        LicitaconRunProcess run(m_programFolder);
        ASSERT_TRUE(run.waitUntilOpen()) << run.said().toStdString();
        const bool endedBefore = !run.signalAfter(delay, SIGTERM, LicitaconRunProcess::ended);
        const std::string when
                = QStringLiteral("%1 ms of %2").arg(delay).arg(*runMilliseconds).toStdString();
        ASSERT_TRUE(run.finish()) << when;
        if (endedBefore) {
            unmark();
            continue;
        }
        const bool complete = run.said().contains(QStringLiteral("Arquivos Gerados Com"))
                              && !run.said().contains(QStringLiteral("interrompida pelo sinal"));
        if (complete) {
            EXPECT_TRUE(!run.crashed() || run.exitCode() == SIGTERM) << when << '\n'
                                                                     << run.said().toStdString();
            EXPECT_EQ(run.cutFiles(), QStringList()) << when;
            unmark();
            continue;
        }
        ++interrupted;
        EXPECT_FALSE(run.crashed()) << when;
        EXPECT_EQ(run.exitCode(), interruptedBySigterm) << when << '\n' << run.said().toStdString();
        EXPECT_THAT(run.errors().toStdString(),
                    testing::HasSubstr("Geração dos arquivos do LicitaCon interrompida pelo sinal "
                                       "SIGTERM"))
                << when;
        EXPECT_EQ(marks(), m_marks) << when;
        EXPECT_EQ(run.cutFiles(), QStringList()) << when;
    }
    EXPECT_GT(interrupted, 0);
}

} // namespace
