#include "HeldRows.h"
#include "ProgramProcess.h"
#include "ServedProgramTest.h"
#include "ShortLockWait.h"
#include "SilentServer.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "OneMonthSample.h"

#include "pad/PadCodeList.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/StoreAction.h"
#include "shell/AccountingDatabase.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The program ends within two seconds of the signal, on a busy machine too.
constexpr qint64 endMilliseconds = 2000;

// Sends SIGTERM to a program that waits on rows a transaction of the test holds, lets the rows go
// once it has ended, and checks that it ended within the bound with the signal's status.
void expectEndsAtOnceOnSigterm(ProgramProcess &program, std::unique_ptr<TransactionGuard> &holding,
                               const char *what)
{
    const qint64 milliseconds = program.signalAndWait(SIGTERM);
    holding.reset();
    ASSERT_GE(milliseconds, 0) << "still running 10 s after SIGTERM\n"
                               << program.said().toStdString();
    EXPECT_LT(milliseconds, endMilliseconds);
    std::printf("%s: ended %lld ms after SIGTERM\n", what, static_cast<long long>(milliseconds));
    EXPECT_EQ(program.exitCode(), 128 + SIGTERM) << program.said().toStdString();
}

// The demo's sample municipality with the program in its folder, as ./run lays it out.
class ProgramSignalTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The leak check at the program's exit takes seconds and is no part of how fast it ends.
        qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":detect_leaks=0");
        sample = buildOneMonthSample(programFolder);
        ASSERT_TRUE(sample->placeProgram(QStringLiteral(ZOBRIA_PROGRAM)));
    }
    static void TearDownTestSuite() { sample.reset(); }

    static QString yearDatabase() { return sample->databasePath(QStringLiteral("2019")); }

    // The process is gone within the time allowed, with the exit status of a program that ends
    // on a signal, and the database opens at once.
    static void expectPromptEnd(ProgramProcess &program, const char *moment)
    {
        const qint64 milliseconds = program.signalAndWait(SIGTERM);
        ASSERT_GE(milliseconds, 0) << moment << ": still running 10 s after SIGTERM\n"
                                   << program.said().toStdString();
        EXPECT_LT(milliseconds, endMilliseconds) << moment;
        std::printf("%s: ended %lld ms after SIGTERM\n", moment,
                    static_cast<long long>(milliseconds));
        EXPECT_TRUE(program.exitedNormally()) << moment << '\n' << program.said().toStdString();
        EXPECT_EQ(program.exitCode(), 128 + SIGTERM) << moment << '\n'
                                                     << program.said().toStdString();
        expectTheDatabaseOpensAtOnce(moment);
    }

    // Nothing of the ended program holds the engine: another process opens and reads the
    // database at once.
    static void expectTheDatabaseOpensAtOnce(const char *moment)
    {
        QElapsedTimer attaching;
        attaching.start();
        Connection database(AccountingDatabase::parameters(yearDatabase()));
        Query query(database, QStringLiteral("select count(*) from TABEMPRESA"));
        query.execute();
        EXPECT_TRUE(query.next()) << moment;
        EXPECT_LT(attaching.elapsed(), endMilliseconds) << moment;
        std::printf("%s: database opened and read %lld ms after the end\n", moment,
                    static_cast<long long>(attaching.elapsed()));
    }

    // True once a statement of another attachment whose text contains each of the words is
    // there (prepared, or running when running is asked for), looked for every 100 ms for a
    // minute while the program runs.
    static bool waitForStatement(ProgramProcess &program, const QStringList &words, bool running)
    {
        QString sql = QStringLiteral("select count(*) from MON$STATEMENTS "
                                     "where MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
        for (const QString &word : words)
            sql += QStringLiteral(" and MON$SQL_TEXT containing '%1'").arg(word);
        if (running)
            sql += QStringLiteral(" and MON$STATE = 1");
        const QDeadlineTimer deadline(startMilliseconds);
        while (!deadline.hasExpired() && program.running()) {
            // A connection of its own each time: each reads a fresh snapshot of the monitoring.
            Connection database(AccountingDatabase::parameters(yearDatabase()));
            Query query(database, sql);
            query.execute();
            if (query.next() && query.value(0).toInt() > 0)
                return true;
            query.close();
            database.close();
            QThread::msleep(100);
        }
        return false;
    }

    // The main window has read the client it shows in its status bar: the statement it read
    // with stays prepared.
    static bool waitForMainWindow(ProgramProcess &program)
    {
        return waitForStatement(program, {QStringLiteral("CADCLI.MEXER")}, false);
    }

    static QStringList harnessArguments(const char *moment)
    {
        return {programFolder, QString::fromLatin1(moment), TestEnvironment::newFolder()};
    }

    static inline QString programFolder;
    static inline std::unique_ptr<SampleMunicipality> sample;
};

// The program started on a workstation whose server takes the connection and never answers: the
// start waits on the attach, which no cancellation reaches. SIGTERM from outside still ends it
// within the time allowed, with the signal's status, saying that the server did not answer.
TEST_F(ProgramSignalTest, TheProgramWaitingOnASilentServerEndsAtOnceOnSigterm)
{
    SilentServer silent;
    ASSERT_TRUE(silent.isListening());
    const QString workstation = TestEnvironment::newFolder();
    const QString program = workstation + QStringLiteral("/zobria");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZOBRIA_PROGRAM), program));
    IniFile ini(workstation + QStringLiteral("/VESKA.INI"));
    ASSERT_TRUE(ini.WriteString("VESKA", "Ano", "2019"));
    ASSERT_TRUE(ini.WriteString("VESKA", "Servidor", QString::fromLatin1(silent.address())));
    ASSERT_TRUE(ini.WriteString("VESKA", "SO_Servidor", "LINUX"));
    ASSERT_TRUE(ini.WriteString("VESKA", "Caminho_Base_Dados", "/dados/prefeitura/"));

    ProgramProcess starting(program, {});
    ASSERT_TRUE(silent.waitForClient(startMilliseconds)) << starting.said().toStdString();
    const qint64 milliseconds = starting.signalAndWait(SIGTERM);
    ASSERT_GE(milliseconds, 0) << "still running 10 s after SIGTERM\n"
                               << starting.said().toStdString();
    std::printf("silent server: ended %lld ms after SIGTERM\n",
                static_cast<long long>(milliseconds));
    EXPECT_LT(milliseconds, endMilliseconds);
    EXPECT_TRUE(starting.exitedNormally());
    const std::string said = starting.said().toStdString();
    EXPECT_EQ(starting.exitCode(), 128 + SIGTERM) << said;
    EXPECT_THAT(said, testing::HasSubstr("O servidor de banco de dados não respondeu"));
}

// The program as a user starts it, idle in its main window: SIGTERM from outside, as the end of
// a session sends it, ends it at once.
TEST_F(ProgramSignalTest, TheIdleProgramEndsAtOnceOnSigterm)
{
    ProgramProcess program(programFolder + QStringLiteral("zobria"), {});
    ASSERT_TRUE(waitForMainWindow(program)) << "no main window within a minute\n"
                                            << program.said().toStdString();
    expectPromptEnd(program, "main window");
}

// The program driven first to a report screen and to the preview of a report: SIGTERM ends it at
// once each time.
TEST_F(ProgramSignalTest, TheProgramEndsAtOnceOnSigtermInAReportScreenAndAPreview)
{
    for (const char *moment : {"relatorio", "visualizacao"}) {
        ProgramProcess program(QStringLiteral(ZOBRIA_SCREEN_HARNESS), harnessArguments(moment));
        ASSERT_TRUE(program.waitForLine("pronto")) << moment << ": not reached within a minute\n"
                                                   << program.said().toStdString();
        expectPromptEnd(program, moment);
    }
}

// A PAD run that waits on the entities' rows, which a transaction of the test holds: with their
// court codes empty the run lifts their lock dates first. The signal is sent once the run's
// update is seen waiting in the database's monitoring, within moments of the wait's start and
// so well inside the time the engine lets a write wait. SIGTERM cancels the wait and stops the
// run as its "Cancelar" does, and the program ends at once; without the cancellation it would
// wait for the rows as long as the wait lasts.
TEST_F(ProgramSignalTest, APadRunWaitingOnLockedRowsEndsAtOnceOnSigterm)
{
    Connection holder(AccountingDatabase::parameters(yearDatabase()));
    Query(holder, QStringLiteral("update TABEMPRESA set CODAUDESP = null")).execute();
    auto holding = std::make_unique<TransactionGuard>(holder);
    Query(holder, QStringLiteral("update TABEMPRESA set TRAVA = TRAVA")).execute();
    ProgramProcess program(QStringLiteral(ZOBRIA_SCREEN_HARNESS), harnessArguments("pad"));
    ASSERT_TRUE(program.waitForLine("pronto")) << "the PAD run not started within a minute\n"
                                               << program.said().toStdString();
    ASSERT_TRUE(waitForStatement(program, {QStringLiteral("UPDATE"), QStringLiteral("TABEMPRESA")},
                                 true))
            << "the run did not wait on the rows\n"
            << program.said().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectEndsAtOnceOnSigterm(program, holding, "PAD run"));
    expectTheDatabaseOpensAtOnce("PAD run");
}

// A save from a dialog that waits on a row a transaction of the test holds: "Confirmar" of the
// parameters screen, pressed once the parameter row is held, with the wait set to its longest.
// SIGTERM, sent once the save's update is seen waiting, ends the wait and the program at once, and
// the save stores nothing: once the test lets the row go, the mask is still the one before.
TEST_F(ProgramSignalTest, ADialogsSaveWaitingOnAHeldRowEndsAtOnceOnSigtermStoringNothing)
{
    const QString mask = QStringLiteral("select RUBZEROS from KOVAL_PARAM");
    Connection holder(AccountingDatabase::parameters(yearDatabase()));
    const QString before = [&] {
        Query query(holder, mask);
        query.execute();
        return query.next() ? query.value(0).toString() : QStringLiteral("(no row)");
    }();
    const QStringList arguments = harnessArguments("parametros");
    ProgramProcess program(QStringLiteral(ZOBRIA_SCREEN_HARNESS), arguments);
    ASSERT_TRUE(program.waitForLine("pronto")) << "the parameters not changed within a minute\n"
                                               << program.said().toStdString();
    auto holding = std::make_unique<TransactionGuard>(holder);
    Query(holder, QStringLiteral("update KOVAL_PARAM set LICANO = LICANO")).execute();
    QFile confirm(arguments.last() + QStringLiteral("/confirmar"));
    ASSERT_TRUE(confirm.open(QIODevice::WriteOnly));
    confirm.close();
    ASSERT_TRUE(waitForStatement(program, {QStringLiteral("UPDATE"), QStringLiteral("KOVAL_PARAM")},
                                 true))
            << "the save did not wait on the row\n"
            << program.said().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectEndsAtOnceOnSigterm(program, holding, "parameters' save"));
    Query after(holder, mask);
    after.execute();
    ASSERT_TRUE(after.next());
    EXPECT_EQ(after.value(0).toString(), before);
}

// One of the program's stores, as the test names it: the store and, for a code list's, the list.
struct StoreCase
{
    StoreAction::Kind kind;
    QString variant;
};

// Every store the program binds to a control; a code list's on every code list the PAD screen
// has.
std::vector<StoreCase> everyStore()
{
    std::vector<StoreCase> stores;
    for (int kind = 0; kind < StoreAction::KindCount; ++kind) {
        if (kind != StoreAction::CodeListDelete) {
            stores.push_back({StoreAction::Kind(kind), QString()});
            continue;
        }
        for (int list = 0; list < PadCodeList::Count; ++list)
            stores.push_back(
                    {StoreAction::Kind(kind), PadCodeList::of(PadCodeList::Kind(list)).table});
    }
    return stores;
}

std::string storeName(const StoreCase &store)
{
    return (StoreAction::name(store.kind) + store.variant).toStdString();
}

std::string storeCaseName(const testing::TestParamInfo<StoreCase> &info)
{
    return storeName(info.param);
}

// Every row of the table, each as the text of its values, in one order whatever the engine's.
QStringList tableRows(Connection &database, const QString &table)
{
    Query rows(database, QStringLiteral("select * from %1").arg(table));
    rows.execute();
    QStringList texts;
    while (rows.next()) {
        QStringList values;
        for (std::size_t column = 0; column < rows.columns().size(); ++column)
            values.append(rows.value(int(column)).toString());
        texts.append(values.join(u'|'));
    }
    texts.sort();
    return texts;
}

// The harness's "pronto <table> <column>": the table the store writes and a column of it.
struct StoreTarget
{
    QString table;
    QString column;
};

std::optional<StoreTarget> storeTarget(const QByteArray &ready)
{
    const QList<QByteArray> words = ready.split(' ');
    if (words.size() != 3)
        return std::nullopt;
    return StoreTarget {QString::fromLatin1(words[1]), QString::fromLatin1(words[2])};
}

// A colleague's transaction holding every row of the table.
std::unique_ptr<TransactionGuard> holdEveryRow(Connection &colleague, const StoreTarget &target)
{
    auto holding = std::make_unique<TransactionGuard>(colleague);
    Query(colleague, QStringLiteral("update %1 set %2 = %2").arg(target.table, target.column))
            .execute();
    return holding;
}

void putFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.close();
}

class ProgramSignalAfterAStoreTest : public ProgramSignalTest,
                                     public testing::WithParamInterface<StoreCase>
{
protected:
    // The one-month sample has sent no contract of entity 1 to the court yet: one is marked
    // sent, so that the list of what was sent has a contract to release.
    static void SetUpTestSuite()
    {
        ProgramSignalTest::SetUpTestSuite();
        Connection database(AccountingDatabase::parameters(yearDatabase()));
        TransactionGuard marking(database);
        Query(database, QStringLiteral("update CONTRATOS set ENVIOU_TCE = 'S', DTENVIO_TCE = "
                                       "'2019-01-31' where CODIGO = (select min(CODIGO) from "
                                       "CONTRATOS where EMPRESA = 1)"))
                .execute();
        marking.commit();
    }
};

// Each store the program binds to a control, prepared as the clerk prepares it, meets the rows
// it writes held by a colleague, waits its second and ends in the box that names the record.
// SIGTERM with that box open ends the program by its normal path (the screen closes only once
// the store's handler has returned, not under it while its dataset is still applying), and the
// store left the table as it was.
TEST_P(ProgramSignalAfterAStoreTest, SigtermWithTheErrorBoxOpenEndsTheProgramNormally)
{
    const std::string store = storeName(GetParam());
    const ShortLockWait shortWait(
            sample->yearFolder(QStringLiteral("2019")) + QStringLiteral("KOVALPARAM.INI"), 1);
    const QString folder = TestEnvironment::newFolder();
    ProgramProcess program(QStringLiteral(ZOBRIA_SCREEN_HARNESS),
                           {programFolder, QStringLiteral("gravacao"),
                            StoreAction::name(GetParam().kind), folder, GetParam().variant});
    const std::optional<StoreTarget> target
            = storeTarget(program.waitForLineStartingWith("pronto"));
    ASSERT_TRUE(target) << store << ": not prepared within a minute\n"
                        << program.said().toStdString();
    Connection colleague(AccountingDatabase::parameters(yearDatabase()));
    const QStringList before = tableRows(colleague, target->table);
    std::unique_ptr<TransactionGuard> holding = holdEveryRow(colleague, *target);
    ASSERT_NO_FATAL_FAILURE(putFile(folder + QStringLiteral("/gravar")));
    const QByteArray box = program.waitForLineStartingWith("caixa ");
    ASSERT_FALSE(box.isNull()) << store << ": no box within a minute\n"
                               << program.said().toStdString();
    std::printf("%s: %s\n", store.c_str(), box.constData());
    expectPromptEnd(program, store.c_str());
    holding.reset();
    EXPECT_EQ(tableRows(colleague, target->table), before) << store;
}

INSTANTIATE_TEST_SUITE_P(Stores, ProgramSignalAfterAStoreTest, testing::ValuesIn(everyStore()),
                         storeCaseName);

// The program of a workstation whose year database is on a private server, driven by the
// harness to where it talks to the server; the server then hangs (its process stopped), so that
// not even the cancellation of a stop gets an answer. SIGTERM from outside still ends the program
// within the time allowed, with the signal's status. The server goes on once the program has
// ended.
class ProgramOnAHangingServerTest : public ServedProgramTest
{
protected:
    void expectEndsAtOnceOnTheHangingServer(ProgramProcess &program, const char *moment)
    {
        server.freeze();
        const qint64 milliseconds = program.signalAndWait(SIGTERM);
        server.thaw();
        ASSERT_GE(milliseconds, 0) << moment << ": still running 10 s after SIGTERM\n"
                                   << program.said().toStdString();
        std::printf("%s on a hanging server: ended %lld ms after SIGTERM\n", moment,
                    static_cast<long long>(milliseconds));
        EXPECT_LT(milliseconds, endMilliseconds) << moment;
        EXPECT_TRUE(program.exitedNormally()) << moment << '\n' << program.said().toStdString();
        EXPECT_EQ(program.exitCode(), 128 + SIGTERM) << moment << '\n'
                                                     << program.said().toStdString();
    }
};

// Sequência Contábil renumbers January while a colleague holds the month's journal: the server
// hangs once the renumbering waits on the held lines. Nothing of the month is renumbered.
TEST_F(ProgramOnAHangingServerTest, SigtermDuringTheRenumberingEndsTheProgramAtOnce)
{
    const ShortLockWait longWait(
            sample.yearFolder(QStringLiteral("2019")) + QStringLiteral("KOVALPARAM.INI"), 60);
    const QStringList before = januaryJournal();
    ASSERT_FALSE(before.isEmpty());
    HeldRows colleague(AccountingDatabase::parameters(yearDatabase()),
                       QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = SEQ_SAGRES"));
    ProgramProcess program(QStringLiteral(ZOBRIA_SCREEN_HARNESS),
                           {workstation, QStringLiteral("sequencia")});
    ASSERT_TRUE(program.waitForLine("pronto")) << "the renumbering not started within a minute\n"
                                               << program.said().toStdString();
    {
        // scope: the monitoring connection goes before the server hangs
        Connection monitor(AccountingDatabase::parameters(yearDatabase()));
        ASSERT_TRUE(waitForAWaitingWrite(monitor, QStringLiteral("UPDATE"),
                                         QStringLiteral("CONDIA_TCE")))
                << "the renumbering did not wait on the held lines\n"
                << program.said().toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(expectEndsAtOnceOnTheHangingServer(program, "renumbering"));
    colleague.rollback();
    EXPECT_EQ(januaryJournal(), before);
}

// The PAD screen looks up the entity typed when the clerk leaves the field: the server hangs
// before the lookup, which then waits on it.
TEST_F(ProgramOnAHangingServerTest, SigtermDuringAnEntityLookupEndsTheProgramAtOnce)
{
    const QString folder = TestEnvironment::newFolder();
    ProgramProcess program(QStringLiteral(ZOBRIA_SCREEN_HARNESS),
                           {workstation, QStringLiteral("consulta"), folder});
    ASSERT_TRUE(program.waitForLine("pronto")) << "the PAD screen not open within a minute\n"
                                               << program.said().toStdString();
    server.freeze();
    QFile go(folder + QStringLiteral("/consultar"));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    ASSERT_TRUE(program.waitForLine("consultando")) << program.said().toStdString();
    // The lookup's statement reaches the hanging server.
    QThread::msleep(300);
    ASSERT_NO_FATAL_FAILURE(expectEndsAtOnceOnTheHangingServer(program, "entity lookup"));
}

} // namespace
