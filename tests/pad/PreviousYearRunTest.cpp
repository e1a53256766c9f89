#include "HeadlessRunProcess.h"
#include "HeldRows.h"
#include "ShortLockWait.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "googletest.h"

#include "OneMonthSample.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/AccountingDatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <csignal>
#include <functional>
#include <memory>

// The headless PAD run of the previous-year files on the demo's sample municipality, whose
// previous-year folder holds the closed year's files of entity 1, fed those files as a user may
// have them after a copy gone wrong.
namespace {

// A writer that copies a previous-year file when the run reads the folder, the file it writes
// and the file it reads there.
struct Writer
{
    const char *item;
    const char *written;
    const char *source;
};

const Writer writers[] = {
        {"BREC_ANT", "BREC_ANT.TXT", "BAL_REC.TXT"},
        {"REC_ANT", "REC_ANT.txt", "RECEITA.TXT"},
        {"BVER_ANT", "BVER_ANT.txt", "BVER_ENC.TXT"},
        {"BRUB_ANT", "BRUB_ANT.txt", "EMPENHO.TXT"},
};

// The byte after the line end of line n (counted from 1).
qsizetype endOfLine(const QByteArray &bytes, int n)
{
    qsizetype end = 0;
    for (int line = 0; line < n; ++line)
        end = bytes.indexOf("\r\n", end) + 2;
    return end;
}

struct Damage
{
    const char *name;
    std::function<QByteArray(const QByteArray &whole)> spoil;
};

const Damage damages[] = {
        {"cut in the middle of line 3",
         [](const QByteArray &whole) {
             return whole.left(endOfLine(whole, 2) + 40);
         }},
        {"cut in half after a line end",
         [](const QByteArray &whole) {
             return whole.left(endOfLine(whole, int(whole.count("\r\n") / 2)));
         }},
        {"without its trailer",
         [](const QByteArray &whole) {
             return whole.left(whole.lastIndexOf("\r\n") + 2);
         }},
        {"empty",
         [](const QByteArray &) {
             return QByteArray();
         }},
        {"of the year before the previous one",
         [](const QByteArray &whole) {
             QByteArray bytes = whole;
             return bytes.replace(18, 4, "2016");
         }},
};

class PreviousYearRunTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { sample = buildOneMonthSample(programFolder); }
    static void TearDownTestSuite() { sample.reset(); }

    // A copy of the sample's previous-year files; the one named source (any letter case)
    // replaced by bytes made from it.
    static QString previousYearFolder(const QString &source = {},
                                      const std::function<QByteArray(const QByteArray &)> &spoil
                                      = {})
    {
        const QString folder = TestEnvironment::newFolder() + u'/';
        const QDir original(sample->previousYearFolder());
        for (const QString &name : original.entryList(QDir::Files)) {
            QByteArray bytes = fileBytes(original.filePath(name));
            if (name.compare(source, Qt::CaseInsensitive) == 0)
                bytes = spoil(bytes);
            QFile copy(folder + name);
            EXPECT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size());
        }
        return folder;
    }

    static std::unique_ptr<HeadlessRunProcess> run(const QStringList &arguments,
                                                   const QString &output)
    {
        return std::make_unique<HeadlessRunProcess>(
                QStringLiteral(ZOBRIA_PAD_RUN),
                QStringList {"--folder", programFolder, "--entity", "1", "--month", "1"}
                        + arguments,
                output);
    }

    static Connection database()
    {
        return Connection(
                AccountingDatabase::parameters(sample->databasePath(QStringLiteral("2019"))));
    }

    static QStringList orgaoRows()
    {
        Connection connection = database();
        Query query(connection, QStringLiteral("select * from KOVAL_ORGAO order by 1, 2, 3"));
        query.execute();
        QStringList rows;
        while (query.next()) {
            QStringList values;
            for (int column = 0; column < query.columnCount(); ++column)
                values << query.value(column).toString();
            rows << values.join(u'|');
        }
        return rows;
    }

    // The rows of KOVAL_BRUB_ANT that a run reading the previous-year folder stores.
    static qint64 fileOwnerRows()
    {
        Connection connection = database();
        Query query(connection, QStringLiteral("select count(*) from KOVAL_BRUB_ANT "
                                               "where TIPO = 'E' and CODENTGRP = 0"));
        query.execute();
        return query.next() ? query.value(0).toInt64() : -1;
    }

    static inline QString programFolder;
    static inline std::unique_ptr<SampleMunicipality> sample;
};

// Each writer first writes its file from the whole source; then, for each damage of that
// source, the run fails: the file of the first run stays byte for byte under its name, the
// status row reads "Com Erro", the driver exits with 1 and no temporary file is left.
TEST_F(PreviousYearRunTest, ADamagedSourceKeepsTheOlderFileAndFailsTheRun)
{
    for (const Writer &writer : writers) {
        SCOPED_TRACE(writer.item);
        const QString output = TestEnvironment::newFolder();
        const QString written = output + u'/' + QString::fromLatin1(writer.written);
        const QStringList arguments {"--files", writer.item, "--previous-files", "--previous"};
        const std::unique_ptr<HeadlessRunProcess> whole
                = run(arguments + QStringList {previousYearFolder()}, output);
        ASSERT_TRUE(whole->finish());
        ASSERT_EQ(whole->exitCode(), 0) << whole->said().toStdString();
        const QByteArray older = fileBytes(written);
        ASSERT_TRUE(older.contains("\r\nFINALIZADOR")) << whole->said().toStdString();
        const QRegularExpression failedRow(
                QStringLiteral("^%1 +Com Erro ")
                        .arg(QRegularExpression::escape(QString::fromLatin1(writer.written))),
                QRegularExpression::MultilineOption);

        for (const Damage &damage : damages) {
            SCOPED_TRACE(damage.name);
            const QString folder
                    = previousYearFolder(QString::fromLatin1(writer.source), damage.spoil);
            const std::unique_ptr<HeadlessRunProcess> damaged
                    = run(arguments + QStringList {folder}, output);
            ASSERT_TRUE(damaged->finish());
            const QString said = damaged->said();
            EXPECT_FALSE(damaged->crashed());
            EXPECT_EQ(damaged->exitCode(), 1) << said.toStdString();
            EXPECT_EQ(fileBytes(written), older);
            EXPECT_TRUE(failedRow.match(said).hasMatch()) << said.toStdString();
            EXPECT_EQ(QDir(output).entryList(QDir::Files | QDir::Hidden),
                      QStringList {QString::fromLatin1(writer.written)});
        }
    }
}

// BVMOVANT first written from the previous year's database; then, with that database moved
// away, the run fails as for any other previous-year file whose source is missing: the file
// of the first run stays byte for byte, the status row reads "Com Erro", the finding and the
// message name the database and the driver exits with 1.
TEST_F(PreviousYearRunTest, AMissingPreviousYearDatabaseKeepsTheOlderMovementsFile)
{
    const QString output = TestEnvironment::newFolder();
    const QString written = output + QStringLiteral("/BVMOVANT.TXT");
    const QStringList arguments {"--files", "BVMOVANT"};
    const std::unique_ptr<HeadlessRunProcess> whole = run(arguments, output);
    ASSERT_TRUE(whole->finish());
    ASSERT_EQ(whole->exitCode(), 0) << whole->said().toStdString();
    const QByteArray older = fileBytes(written);
    ASSERT_TRUE(older.contains("\r\nFINALIZADOR")) << whole->said().toStdString();
    ASSERT_FALSE(older.endsWith("FINALIZADOR0000000000")) << whole->said().toStdString();

    const QString database = sample->databasePath(QStringLiteral("2018"));
    const QString movedAway = database + QStringLiteral(".movido");
    ASSERT_TRUE(QFile::rename(database, movedAway));
    const std::unique_ptr<HeadlessRunProcess> missing = run(arguments, output);
    const bool finished = missing->finish();
    EXPECT_TRUE(QFile::rename(movedAway, database));
    ASSERT_TRUE(finished);
    const QString said = missing->said();
    EXPECT_EQ(missing->exitCode(), 1) << said.toStdString();
    EXPECT_EQ(fileBytes(written), older);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^BVMOVANT\\.TXT +Com Erro "),
                                   QRegularExpression::MultilineOption)
                        .match(said)
                        .hasMatch())
            << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("VESKA2018.FDB, não foi encontrada")))
            << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("apenas o cabeçalho"))) << said.toStdString();
    EXPECT_EQ(QDir(output).entryList(QDir::Files | QDir::Hidden),
              QStringList {QStringLiteral("BVMOVANT.TXT")});
}

// The register files' load of a folder whose ORGAO.TXT is cut in the middle of its third line
// is refused with the reason, leaves the empty code list empty (the whole second line is not
// kept either) and fails the run.
TEST_F(PreviousYearRunTest, AFailedLoadFailsTheRun)
{
    {
        Connection connection = database();
        Query(connection, QStringLiteral("delete from KOVAL_ORGAO")).execute();
    }
    const QString folder = previousYearFolder(QStringLiteral("ORGAO.TXT"), [](const QByteArray &b) {
        return b.left(endOfLine(b, 2) + 10);
    });
    const std::unique_ptr<HeadlessRunProcess> load
            = run({"--files", "ORGAO", "--load-previous", "--previous", folder},
                  TestEnvironment::newFolder());
    ASSERT_TRUE(load->finish());
    const QString said = load->said();
    EXPECT_EQ(load->exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Ocorreu erro na carga do arquivo : ") + folder
                              + QStringLiteral("ORGAO.TXT")))
            << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("termina no meio da linha 3"))) << said.toStdString();
    EXPECT_EQ(orgaoRows(), QStringList());
}

// Two workstations run entity 1 at once, each into a folder of its own, the previous-year
// expenditure read from the folder: both fill the work table's rows of the same owner while the
// other's are held. Both runs end well with the BRUB_ANT of a run alone, and the rows of one run
// stand in the table, ten times over.
TEST_F(PreviousYearRunTest, TwoRunsOfOneEntityAtOnceBothWriteTheirFiles)
{
    const QString previous = previousYearFolder();
    const QStringList arguments {"--files", "EMPENHO,LIQUIDAC,PAGAMENT,BRUB_ANT,BVER_ANT",
                                 "--previous-files", "--previous", previous};
    const QString alone = TestEnvironment::newFolder();
    {
        const std::unique_ptr<HeadlessRunProcess> single = run(arguments, alone);
        ASSERT_TRUE(single->finish());
        ASSERT_EQ(single->exitCode(), 0) << single->said().toStdString();
    }
    const QByteArray expected = fileBytes(alone + QStringLiteral("/BRUB_ANT.txt"));
    ASSERT_TRUE(expected.contains("FINALIZADOR"));
    const qint64 storedRows = fileOwnerRows();
    ASSERT_GT(storedRows, 0);
    for (int round = 1; round <= 10; ++round) {
        const QString first = TestEnvironment::newFolder();
        const QString second = TestEnvironment::newFolder();
        const std::unique_ptr<HeadlessRunProcess> firstRun = run(arguments, first);
        const std::unique_ptr<HeadlessRunProcess> secondRun = run(arguments, second);
        ASSERT_TRUE(firstRun->finish());
        ASSERT_TRUE(secondRun->finish());
        EXPECT_EQ(firstRun->exitCode(), 0) << round << '\n' << firstRun->said().toStdString();
        EXPECT_EQ(secondRun->exitCode(), 0) << round << '\n' << secondRun->said().toStdString();
        EXPECT_EQ(fileBytes(first + QStringLiteral("/BRUB_ANT.txt")), expected) << round;
        EXPECT_EQ(fileBytes(second + QStringLiteral("/BRUB_ANT.txt")), expected) << round;
        EXPECT_EQ(fileOwnerRows(), storedRows) << round;
    }
}

// The work tables of entity 1 that the previous-year load replaces, and their row counts.
const char *const workTables[]
        = {"KOVAL_BREC_ANT", "KOVAL_REC_ANT", "KOVAL_BRUB_ANT", "KOVAL_BVER_ANT", "KOVAL_BVMOVANT"};

QList<qint64> workTableCounts(Connection &connection)
{
    QList<qint64> counts;
    for (const char *table : workTables) {
        Query query(connection, QStringLiteral("select count(*) from %1 where TIPO = 'E' and "
                                               "CODENTGRP = 1")
                                        .arg(QLatin1String(table)));
        query.execute();
        counts << (query.next() ? query.value(0).toInt64() : -1);
        query.close();
    }
    return counts;
}

// How the load is ended while it waits for the held rows of KOVAL_BVER_ANT: its own bound runs
// out (0), or a signal from another process.
struct LoadEnd
{
    const char *name;
    int signalNumber;
    // The bound of the wait: short when it is to run out, long enough for the signal otherwise.
    int waitSeconds;
};

class PreviousYearLoadEndTest : public PreviousYearRunTest,
                                public testing::WithParamInterface<LoadEnd>
{ };

// A full load first; then REC_ANT is emptied, a colleague holds the BVER_ANT rows, and a second
// load replaces BREC_ANT, REC_ANT and BRUB_ANT before it waits on them, showing its wait. However
// it ends there, every table holds what it held before it: REC_ANT stays empty.
TEST_P(PreviousYearLoadEndTest, LeavesEveryWorkTableAsItWas)
{
    const LoadEnd &end = GetParam();
    const QStringList load {"--files", "EMPENHO", "--load-previous", "--previous",
                            sample->previousYearFolder()};
    const std::unique_ptr<HeadlessRunProcess> full = run(load, TestEnvironment::newFolder());
    ASSERT_TRUE(full->finish());
    ASSERT_EQ(full->exitCode(), 0) << full->said().toStdString();
    Connection monitor = database();
    Query(monitor, QStringLiteral("delete from KOVAL_REC_ANT where TIPO = 'E' and CODENTGRP = 1"))
            .execute();
    const QList<qint64> before = workTableCounts(monitor);
    ASSERT_EQ(before.at(1), 0);
    ASSERT_GT(before.at(0), 0);
    const ShortLockWait shortWait(sample->yearFolder(QStringLiteral("2019"))
                                          + QStringLiteral("KOVALPARAM.INI"),
                                  end.waitSeconds);
    HeldRows held(monitor.parameters(), QStringLiteral("update KOVAL_BVER_ANT set TIPO = TIPO "
                                                       "where TIPO = 'E' and CODENTGRP = 1"));

    const std::unique_ptr<HeadlessRunProcess> stopped = run(load, TestEnvironment::newFolder());
    ASSERT_TRUE(waitForAWaitingWrite(monitor, QStringLiteral("DELETE"),
                                     QStringLiteral("KOVAL_BVER_ANT")))
            << stopped->said().toStdString();
    ASSERT_TRUE(stopped->waitForLine("Aguardando a liberação do registro (tabela KOVAL_BVER_ANT), "
                                     "em uso por outro usuário..."))
            << stopped->said().toStdString();
    if (end.signalNumber != 0)
        stopped->signal(end.signalNumber);
    ASSERT_TRUE(stopped->finish());
    held.rollback();

    const QString said = stopped->said();
    EXPECT_EQ(workTableCounts(monitor), before) << said.toStdString();
    if (end.signalNumber == SIGKILL)
        return;
    EXPECT_EQ(stopped->exitCode(), end.signalNumber == 0 ? 1 : 128 + end.signalNumber)
            << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral(
            "Nenhuma tabela do ano anterior foi alterada: KOVAL_BREC_ANT, KOVAL_REC_ANT, "
            "KOVAL_BRUB_ANT, KOVAL_BVER_ANT, KOVAL_BVMOVANT continuam com os registros que "
            "tinham antes da importação.")))
            << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
        Ends, PreviousYearLoadEndTest,
        testing::Values(LoadEnd {"WaitRunsOut", 0, 2}, LoadEnd {"Sigterm", SIGTERM, 50},
                        LoadEnd {"Sigint", SIGINT, 50}, LoadEnd {"Kill", SIGKILL, 50}),
        [](const testing::TestParamInfo<LoadEnd> &info) { return info.param.name; });

} // namespace
