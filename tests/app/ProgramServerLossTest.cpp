#include "HeldRows.h"
#include "ProgramProcess.h"
#include "ServedProgramTest.h"
#include "ShortLockWait.h"
#include "SilentServer.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WaitBound.h"
#include "googletest.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/LongAction.h"
#include "shell/AccountingDatabase.h"
#include "shell/ConnectionLossMessage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>

#include <csignal>
#include <cstdio>

namespace {

// What the clerk sees happens within two seconds of the loss or the press, on a busy machine too.
constexpr qint64 endMilliseconds = 2000;
// How long a program is watched for a further box once its action has returned.
constexpr int quietMilliseconds = 2500;

// A message box the harness saw shown: when (on its clock), the caption and the text (line
// breaks as "\r").
struct Box
{
    qint64 milliseconds = -1;
    QString caption;
    QString text;
};

Box boxOf(const QByteArray &line)
{
    // "caixa <ms> <caption>|<text>"
    const QString rest = QString::fromUtf8(line.mid(6));
    const qsizetype space = rest.indexOf(u' ');
    const qsizetype bar = rest.indexOf(u'|', space);
    Box box;
    box.milliseconds = rest.left(space).toLongLong();
    box.caption = rest.mid(space + 1, bar - space - 1);
    box.text = rest.mid(bar + 1).replace(QStringLiteral("\\r"), QStringLiteral("\r"));
    return box;
}

// Every box the harness reports until it ends or stays quiet for the time after the last line.
QList<Box> boxesUntilQuiet(ProgramProcess &program, int quiet)
{
    QList<Box> boxes;
    for (;;) {
        const QByteArray line = program.waitForLineStartingWith("caixa ", quiet);
        if (line.isNull())
            return boxes;
        boxes.append(boxOf(line));
    }
}

// The boxes that tell of the connection to the database, in Portuguese or in the engine's words.
QList<Box> connectionBoxes(const QList<Box> &boxes)
{
    QList<Box> told;
    for (const Box &box : boxes) {
        if (box.text.contains(u"conexão", Qt::CaseInsensitive)
            || ConnectionLossMessage::tells(box.text))
            told.append(box);
    }
    return told;
}

std::string shownText(const QList<Box> &boxes)
{
    QStringList lines;
    for (const Box &box : boxes)
        lines.append(QString::number(box.milliseconds) + u' ' + box.caption + u'|' + box.text);
    return lines.join(u'\n').toStdString();
}

void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// The program's long actions that work on the database, by the names its screens bind them
// under.
QStringList longActions()
{
    QStringList names;
    for (int kind = 0; kind < LongAction::KindCount; ++kind) {
        if (LongAction::usesDatabase(LongAction::Kind(kind)))
            names.append(LongAction::name(LongAction::Kind(kind)));
    }
    return names;
}

// The text after the label is the engine's alone: none of the program's words stand there.
void expectEngineTextAlone(const QString &text, const std::string &said)
{
    const QString label = QStringLiteral("Mensagem do banco de dados: ");
    const qsizetype at = text.indexOf(label);
    ASSERT_GE(at, 0) << said;
    const QString engineText = text.mid(at + label.size());
    EXPECT_TRUE(ConnectionLossMessage::tells(engineText)) << said;
    for (const char16_t *programWords :
         {u"gravad", u"conexão", u"servidor", u"Mensagem", u"interrompida", u"arquivo"})
        EXPECT_FALSE(engineText.contains(QStringView(programWords))) << said;
}

// The program of a workstation whose year database is on a private server, driven by the
// harness in a process of its own while the server hangs or goes.
class ProgramServerLossTest : public ServedProgramTest
{
protected:
    // Ends a program that is still there after what the test watched: SIGTERM ends it with the
    // signal's status.
    static void endBySigterm(ProgramProcess &program, const std::string &what)
    {
        if (!program.running())
            return;
        EXPECT_GE(program.signalAndWait(SIGTERM), 0) << what;
        EXPECT_EQ(program.exitCode(), 128 + SIGTERM) << what << '\n'
                                                     << program.said().toStdString();
    }
};

// The run of a screen, driven in the program's own process while the server hangs.
class RunCancelledOnAHangingServerTest : public ProgramServerLossTest
{
protected:
    // When the server stops answering the run.
    enum class Frozen {
        // Before "Gerar Arquivos" is pressed: the press's checks wait on the server.
        BeforeThePress,
        // Once the run's first file is in place: the run waits on it between its files.
        OnceAFileIsInPlace,
    };

    // What the clerk read after "Cancelar", and what the run had left on the disk before the
    // server answered again.
    struct Cancelled
    {
        QString account;
        QStringList onDisk;
        std::map<QString, QByteArray> files;
        std::string said;
    };

    // The harness's screen of the run in a program of its own, stopped by "Cancelar".
    QStringList cancelling(const char *run, const QString &folder) const
    {
        return {workstation, QStringLiteral("cancelar"), QString::fromLatin1(run), folder};
    }

    // Once the program is prepared, presses "Gerar Arquivos", lets the server stop answering at
    // the moment given and presses "Cancelar" while the run waits on it. The stop is told in one
    // box within two seconds of the press; the server answers again on the way out, whatever
    // failed.
    void cancelOnAFrozenServer(ProgramProcess &program, const QString &folder, Frozen frozen,
                               Cancelled &cancelled)
    {
        ASSERT_TRUE(program.waitForLine("pronto")) << "not prepared within a minute\n"
                                                   << program.said().toStdString();
        const auto thawed = qScopeGuard([this] { server.thaw(); });
        if (frozen == Frozen::BeforeThePress) {
            server.freeze();
            ASSERT_NO_FATAL_FAILURE(touch(folder + QStringLiteral("/iniciar")));
        } else {
            ASSERT_NO_FATAL_FAILURE(touch(folder + QStringLiteral("/iniciar")));
            hangOnceAFileIsInPlace(folder);
            ASSERT_FALSE(runFiles(folder).isEmpty()) << "no file within a minute\n"
                                                     << program.said().toStdString();
        }
        // The press, or the run's next request, reaches the frozen server; "Cancelar" is handled
        // only while the window waits on it.
        QThread::msleep(500);
        ASSERT_NO_FATAL_FAILURE(touch(folder + QStringLiteral("/cancelar")));
        const QByteArray pressed = program.waitForLineStartingWith("cancelado ");
        ASSERT_FALSE(pressed.isNull()) << program.said().toStdString();
        const QList<Box> boxes = boxesUntilQuiet(program, quietMilliseconds);
        cancelled.onDisk = runFiles(folder);
        cancelled.files = filesIn(folder);
        server.thaw();
        cancelled.said = shownText(boxes) + '\n' + program.said().toStdString();
        ASSERT_EQ(boxes.size(), 1) << cancelled.said;
        cancelled.account = boxes.front().text;
        const qint64 took = boxes.front().milliseconds - pressed.mid(10).toLongLong();
        std::printf("%s: stop told %lld ms after Cancelar: %s\n",
                    frozen == Frozen::BeforeThePress ? "frozen before the press"
                                                     : "frozen between files",
                    static_cast<long long>(took), qPrintable(cancelled.account));
        EXPECT_LT(took, endMilliseconds) << cancelled.said;
    }

    // The program has ended by itself after the stop, as after any run of its screen; the run
    // is then made whole by the program started anew: its files.
    std::map<QString, QByteArray> wholeRunAfterTheEnd(ProgramProcess &program, const char *run)
    {
        EXPECT_TRUE(!program.running() || program.waitForEnd(endMilliseconds))
                << "still running after the stop";
        EXPECT_EQ(program.exitCode(), 0) << program.said().toStdString();
        return wholeRun(run);
    }

    // Each file the stopped run left is the one the whole run writes.
    void expectWholeFiles(const Cancelled &cancelled, const std::map<QString, QByteArray> &whole)
    {
        for (const QString &name : cancelled.onDisk)
            EXPECT_EQ(cancelled.files.at(name),
                      whole.contains(name) ? whole.at(name) : QByteArray())
                    << name.toStdString();
    }

    // Whether the server has dropped every attachment of the process within the bound: a
    // connection given up on the program's side is gone for the server once it answers again.
    bool attachmentsGone(qint64 pid) const
    {
        Connection monitor(AccountingDatabase::parameters(yearDatabase()));
        const QDeadlineTimer deadline(WaitBound::milliseconds);
        for (;;) {
            Query query(monitor, QStringLiteral("select count(*) from MON$ATTACHMENTS where "
                                                "MON$REMOTE_PID = ?"));
            query.bind(0, pid);
            query.execute();
            query.next();
            if (query.value(0).toInt64() == 0)
                return true;
            if (deadline.hasExpired())
                return false;
            QThread::msleep(100);
        }
    }

    // The run made whole by the program started anew, the server answering: its files.
    std::map<QString, QByteArray> wholeRun(const char *run)
    {
        const QString folder = TestEnvironment::newFolder();
        ProgramProcess whole(
                QStringLiteral(ZOBRIA_SCREEN_HARNESS),
                {workstation, QStringLiteral("acao"), QString::fromLatin1(run), folder});
        EXPECT_TRUE(whole.waitForLine("pronto")) << whole.said().toStdString();
        touch(folder + QStringLiteral("/iniciar"));
        EXPECT_TRUE(whole.waitForLine("fim ")) << whole.said().toStdString();
        if (!whole.waitForEnd(endMilliseconds))
            endBySigterm(whole, run);
        return filesIn(folder);
    }
};

// A PAD run of the real program, started from its screen, meets the server hanging (its
// process stopped) once its first file is in place; the clerk presses the run's "Cancelar". Not
// even the cancellation gets an answer, so the connection is given up: within two seconds the
// run ends as a cancelled run, in one box, not as a lost connection, and leaves only whole files
// on the disk, each the file a whole run writes once the server answers again (the screen ends
// the program after its run, stopped too, as it always does).
TEST_F(RunCancelledOnAHangingServerTest, CancelarEndsAPadRunAtOnceLeavingWholeFiles)
{
    const char *run = "pad";
    const QString folder = TestEnvironment::newFolder();
    ProgramProcess program(QStringLiteral(ZOBRIA_SCREEN_HARNESS), cancelling(run, folder));
    Cancelled cancelled;
    ASSERT_NO_FATAL_FAILURE(
            cancelOnAFrozenServer(program, folder, Frozen::OnceAFileIsInPlace, cancelled));
    EXPECT_EQ(cancelled.account, "Operação Cancelada pelo Usuário!") << cancelled.said;
    expectWholeFiles(cancelled, wholeRunAfterTheEnd(program, run));
}

// A PAD run of the real program whose server stops answering (its process stopped) before
// "Gerar Arquivos" is pressed: the press's checks wait on the server, and the clerk presses
// "Cancelar". Not even the cancellation gets an answer, so the connection is given up: within
// two seconds the press ends in one box, PAD's cancelled account, no file of the run is on the
// disk, and the server, answering again, holds no attachment of the program.
TEST_F(RunCancelledOnAHangingServerTest, CancelarDuringAPadPresssChecksEndsItAtOnce)
{
    const char *run = "pad";
    const QString folder = TestEnvironment::newFolder();
    ProgramProcess program(QStringLiteral(ZOBRIA_SCREEN_HARNESS), cancelling(run, folder));
    Cancelled cancelled;
    ASSERT_NO_FATAL_FAILURE(
            cancelOnAFrozenServer(program, folder, Frozen::BeforeThePress, cancelled));
    EXPECT_EQ(cancelled.account, "Operação Cancelada pelo Usuário!") << cancelled.said;
    EXPECT_TRUE(cancelled.onDisk.isEmpty()) << cancelled.onDisk.join(u", ").toStdString() << '\n'
                                            << cancelled.said;
    EXPECT_TRUE(attachmentsGone(program.pid())) << cancelled.said;
    if (program.running())
        endBySigterm(program, run);
}

// The files a stopped run's account names as written complete, sorted.
QStringList filesSaidWritten(const QString &account)
{
    static const QRegularExpression written(
            QStringLiteral("arquivos? gravados? completos? \\(([^)]*)\\)"));
    const QRegularExpressionMatch match = written.match(account);
    if (!match.hasMatch())
        return {};
    QStringList names = match.captured(1).split(QStringLiteral(", "));
    names.sort(Qt::CaseInsensitive);
    return names;
}

// When the server stops answering a LicitaCon run whose "Cancelar" the clerk presses.
struct FrozenLicitaconRun
{
    const char *name;
    bool frozenBeforeThePress;

    friend void PrintTo(const FrozenLicitaconRun &run, std::ostream *os) { *os << run.name; }
};

class LicitaconRunCancelledOnAFrozenServerTest
    : public RunCancelledOnAHangingServerTest,
      public testing::WithParamInterface<FrozenLicitaconRun>
{
protected:
    // Tenders and contracts marked as sent.
    QString sentMarks() const
    {
        Connection connection(AccountingDatabase::parameters(yearDatabase()));
        Query query(connection,
                    QStringLiteral("select (select count(*) from CADLICITACAO where ENVIOU_TCE = "
                                   "'S'), (select count(*) from CONTRATOS where ENVIOU_TCE = 'S') "
                                   "from RDB$DATABASE"));
        query.execute();
        query.next();
        return query.value(0).toString() + u'|' + query.value(1).toString();
    }
};

// A LicitaCon run of the real program whose server stops answering (its process stopped), and
// the clerk's "Cancelar": not even the cancellation gets an answer, so the connection is given
// up. Within two seconds the run ends in one box, LicitaCon's cancelled account, which names as
// written complete exactly the files on the disk, each the file a whole run writes; nothing is
// marked as sent, and the server, answering again, holds no attachment of the program.
TEST_P(LicitaconRunCancelledOnAFrozenServerTest, CancelarEndsTheRunAtOnceWithItsAccount)
{
    const char *run = "licitacon";
    const QString marksBefore = sentMarks();
    const QString folder = TestEnvironment::newFolder();
    ProgramProcess program(QStringLiteral(ZOBRIA_SCREEN_HARNESS), cancelling(run, folder));
    Cancelled cancelled;
    ASSERT_NO_FATAL_FAILURE(cancelOnAFrozenServer(
            program, folder,
            GetParam().frozenBeforeThePress ? Frozen::BeforeThePress : Frozen::OnceAFileIsInPlace,
            cancelled));
    const QString &account = cancelled.account;
    const std::string &said = cancelled.said;
    EXPECT_TRUE(account.startsWith("Operação Cancelada pelo Usuário!\r\rGeração dos arquivos do "
                                   "LicitaCon interrompida pelo usuário: "))
            << said;
    EXPECT_TRUE(account.endsWith("; nada foi marcado como enviado.")) << said;
    EXPECT_EQ(filesSaidWritten(account), cancelled.onDisk) << said;
    if (GetParam().frozenBeforeThePress) {
        EXPECT_TRUE(cancelled.onDisk.isEmpty()) << said;
        EXPECT_TRUE(account.contains(": nenhum arquivo foi gravado nesta execução;")) << said;
    }
    EXPECT_TRUE(attachmentsGone(program.pid())) << said;
    EXPECT_EQ(sentMarks(), marksBefore);
    endBySigterm(program, run);
    expectWholeFiles(cancelled, wholeRun(run));
}

INSTANTIATE_TEST_SUITE_P(Moments, LicitaconRunCancelledOnAFrozenServerTest,
                         testing::Values(FrozenLicitaconRun {"frozenBeforeThePress", true},
                                         FrozenLicitaconRun {"frozenBetweenFiles", false}),
                         [](const testing::TestParamInfo<FrozenLicitaconRun> &info) {
                             return std::string(info.param.name);
                         });

// Each long action a user starts from a screen, pressed once the server has gone as a crash
// ends it: the loss is told in one box, never a second one for the same loss (a reconnection,
// a lookup or a refresh after the first box).
TEST_F(ProgramServerLossTest, EveryLongActionTellsALostServerInOneBox)
{
    const QStringList actions = longActions();
    ASSERT_FALSE(actions.isEmpty()) << "the harness listed no long action";
    for (const QString &action : actions) {
        SCOPED_TRACE(action.toStdString());
        if (!server.isRunning()) {
            ASSERT_TRUE(server.startAgain()) << server.errorString().toStdString();
        }
        const QString folder = TestEnvironment::newFolder();
        ProgramProcess program(QStringLiteral(ZOBRIA_SCREEN_HARNESS),
                               {workstation, QStringLiteral("caixas"), action, folder});
        ASSERT_TRUE(program.waitForLine("pronto")) << "not prepared within a minute\n"
                                                   << program.said().toStdString();
        server.kill();
        ASSERT_NO_FATAL_FAILURE(touch(folder + QStringLiteral("/iniciar")));
        const QList<Box> boxes = boxesUntilQuiet(program, quietMilliseconds);
        const std::string said = shownText(boxes) + '\n' + program.said().toStdString();
        std::printf("%s: %lld boxes after the loss\n", qPrintable(action),
                    static_cast<long long>(boxes.size()));
        EXPECT_EQ(connectionBoxes(boxes).size(), 1) << said;
        for (const Box &box : boxes)
            EXPECT_FALSE(box.text.contains(u"FALHA DE CONEXÃO")) << said;
        endBySigterm(program, action.toStdString());
    }
}

// The PAD screen looks up the entity typed when the clerk leaves the field; the server has gone,
// as a crash ends it, before the lookup. The clerk reads the loss once, in Portuguese, with the
// engine's text alone after its label.
TEST_F(ProgramServerLossTest, ALostServerAtAnEntityLookupIsToldOnceInPortuguese)
{
    const QString folder = TestEnvironment::newFolder();
    ProgramProcess program(QStringLiteral(ZOBRIA_SCREEN_HARNESS),
                           {workstation, QStringLiteral("consulta-caixas"), folder});
    ASSERT_TRUE(program.waitForLine("pronto")) << "the PAD screen not open within a minute\n"
                                               << program.said().toStdString();
    server.kill();
    ASSERT_NO_FATAL_FAILURE(touch(folder + QStringLiteral("/consultar")));
    ASSERT_TRUE(program.waitForLine("consultando")) << program.said().toStdString();
    const QList<Box> boxes = boxesUntilQuiet(program, quietMilliseconds);
    const std::string said = shownText(boxes);
    ASSERT_EQ(boxes.size(), 1) << said;
    EXPECT_TRUE(boxes.front().text.startsWith(
            "A conexão com o servidor de banco de dados foi perdida: verifique a rede e se o "
            "servidor está ligado (o arquivo da base não é a causa)."))
            << said;
    expectEngineTextAlone(boxes.front().text, said);
    endBySigterm(program, "entity lookup");
}

// The boxes the harness reports until it prints the line, which must come within a minute.
QList<Box> boxesUntilLine(ProgramProcess &program, const QByteArray &end)
{
    QList<Box> boxes;
    for (;;) {
        const QByteArray line = program.waitForLineStartingWith("");
        if (line.isNull()) {
            ADD_FAILURE() << "no " << end.constData() << " within a minute\n"
                          << program.said().toStdString();
            return boxes;
        }
        if (line == end)
            return boxes;
        if (line.startsWith("caixa "))
            boxes.append(boxOf(line));
    }
}

const QString lossTold = QStringLiteral(
        "A conexão com o servidor de banco de dados foi perdida: verifique a rede e se o servidor "
        "está ligado (o arquivo da base não é a causa).");

// Every screen of the program that looks an entity up as its field is left (enumerated by the
// harness from the program's modules): the server goes, as a crash ends it, before a lookup,
// which tells the loss once in Portuguese; the server is started again, and the clerk's next
// lookup attaches anew and works, or tells the loss in Portuguese: never the engine's words
// alone.
TEST_F(ProgramServerLossTest, TheFirstEntityLookupAfterTheServerCameBackIsNeverInEnglish)
{
    const QString folder = TestEnvironment::newFolder();
    ProgramProcess program(QStringLiteral(ZOBRIA_SCREEN_HARNESS),
                           {workstation, QStringLiteral("consultas"), folder});
    int screens = 0;
    for (;;) {
        const QByteArray shown = program.waitForLineStartingWith("tela");
        ASSERT_FALSE(shown.isNull()) << "no screen within a minute\n"
                                     << program.said().toStdString();
        if (shown == "tela")
            break;
        ++screens;
        const std::string screen = shown.mid(5).toStdString();
        SCOPED_TRACE(screen);
        server.kill();
        ASSERT_NO_FATAL_FAILURE(touch(folder + QStringLiteral("/consultar")));
        const QList<Box> atTheLoss = boxesUntilLine(program, "consultado");
        ASSERT_TRUE(server.startAgain()) << server.errorString().toStdString();
        ASSERT_NO_FATAL_FAILURE(touch(folder + QStringLiteral("/consultar")));
        const QList<Box> afterTheReturn = boxesUntilLine(program, "consultado");
        const std::string said = shownText(atTheLoss) + "\n--- back:\n" + shownText(afterTheReturn);
        std::printf("%s: %lld box(es) at the loss, %lld once the server was back\n", screen.c_str(),
                    static_cast<long long>(atTheLoss.size()),
                    static_cast<long long>(afterTheReturn.size()));
        ASSERT_EQ(connectionBoxes(atTheLoss).size(), 1) << said;
        EXPECT_TRUE(connectionBoxes(atTheLoss).front().text.startsWith(lossTold)) << said;
        EXPECT_LE(connectionBoxes(afterTheReturn).size(), 1) << said;
        for (const Box &box : connectionBoxes(afterTheReturn)) {
            EXPECT_TRUE(box.text.startsWith(lossTold)) << said;
            expectEngineTextAlone(box.text, said);
        }
        ASSERT_NO_FATAL_FAILURE(touch(folder + QStringLiteral("/proxima")));
    }
    EXPECT_GE(screens, 2) << "the harness found no screens with an entity lookup";
    endBySigterm(program, "entity lookups");
}

// Sequência Contábil renumbers January while a colleague holds the month's journal; the server
// goes, as a crash ends it, while the renumbering waits on the held lines. Within two seconds
// the clerk reads, in one box, that the network or the server is the cause and that nothing of
// the renumbering was stored, then the label and the engine's text alone; back on the server,
// the month's numbers are as they were.
TEST_F(ProgramServerLossTest, ALostServerDuringTheRenumberingIsToldOnceInPortuguese)
{
    const ShortLockWait longWait(
            sample.yearFolder(QStringLiteral("2019")) + QStringLiteral("KOVALPARAM.INI"), 60);
    const QStringList before = januaryJournal();
    ASSERT_FALSE(before.isEmpty());
    const QString folder = TestEnvironment::newFolder();
    ProgramProcess program(
            QStringLiteral(ZOBRIA_SCREEN_HARNESS),
            {workstation, QStringLiteral("caixas"), QStringLiteral("sequencia"), folder});
    ASSERT_TRUE(program.waitForLine("pronto")) << "the screen not open within a minute\n"
                                               << program.said().toStdString();
    {
        // scope: the colleague's connection goes with the server
        HeldRows colleague(AccountingDatabase::parameters(yearDatabase()),
                           QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = SEQ_SAGRES"));
        ASSERT_NO_FATAL_FAILURE(touch(folder + QStringLiteral("/iniciar")));
        Connection monitor(AccountingDatabase::parameters(yearDatabase()));
        ASSERT_TRUE(waitForAWaitingWrite(monitor, QStringLiteral("UPDATE"),
                                         QStringLiteral("CONDIA_TCE")))
                << "the renumbering did not wait on the held lines\n"
                << program.said().toStdString();
        server.kill();
    }
    QElapsedTimer sinceLoss;
    sinceLoss.start();
    const QByteArray first = program.waitForLineStartingWith("caixa ");
    const qint64 told = sinceLoss.elapsed();
    ASSERT_FALSE(first.isNull()) << "no box after the loss\n" << program.said().toStdString();
    QList<Box> boxes = {boxOf(first)};
    boxes.append(boxesUntilQuiet(program, quietMilliseconds));
    const std::string said = shownText(boxes);
    std::printf("renumbering: loss told %lld ms after the server went\n",
                static_cast<long long>(told));
    EXPECT_LT(told, endMilliseconds) << said;
    EXPECT_EQ(boxes.size(), 1) << said;
    EXPECT_TRUE(boxes.front().text.startsWith(
            "A conexão com o servidor de banco de dados foi perdida: verifique a rede e se o "
            "servidor está ligado (o arquivo da base não é a causa).\rA operação em andamento não "
            "foi concluída e nada dela foi gravado"))
            << said;
    expectEngineTextAlone(boxes.front().text, said);
    endBySigterm(program, "renumbering");
    ASSERT_TRUE(server.startAgain()) << server.errorString().toStdString();
    EXPECT_EQ(januaryJournal(), before);
}

// The program started on a workstation whose server takes the connection and never answers: the
// start shows what the attach waits for, and the clerk presses its "Cancelar". Within two
// seconds the program has said that the connection was given up before the server answered and
// that nothing was read or stored, and has ended with status 1.
TEST(ProgramStartOnASilentServerTest, CancelarEndsTheStartAtOnceSayingWhy)
{
    qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":detect_leaks=0");
    SilentServer silent;
    ASSERT_TRUE(silent.isListening());
    const QString workstation = TestEnvironment::newFolder() + u'/';
    IniFile ini(workstation + QStringLiteral("VESKA.INI"));
    ASSERT_TRUE(ini.WriteString("VESKA", "Ano", "2019"));
    ASSERT_TRUE(ini.WriteString("VESKA", "Servidor", QString::fromLatin1(silent.address())));
    ASSERT_TRUE(ini.WriteString("VESKA", "SO_Servidor", "LINUX"));
    ASSERT_TRUE(ini.WriteString("VESKA", "Caminho_Base_Dados", "/dados/prefeitura/"));

    ProgramProcess program(QStringLiteral(ZOBRIA_SCREEN_HARNESS),
                           {workstation, QStringLiteral("inicio")});
    const QByteArray waiting = program.waitForLineStartingWith("espera ");
    ASSERT_FALSE(waiting.isNull()) << "the attach's wait never showed\n"
                                   << program.said().toStdString();
    const QString database = QString::fromLatin1(silent.address())
                             + QStringLiteral(":/dados/prefeitura/ARQ2019/VESKA2019.FDB");
    EXPECT_EQ(QString::fromUtf8(waiting.mid(7)),
              "Aguardando o servidor de banco de dados " + QString::fromLatin1(silent.address())
                      + " abrir a base /dados/prefeitura/ARQ2019/VESKA2019.FDB");
    const QByteArray cancelled = program.waitForLineStartingWith("cancelado ");
    ASSERT_FALSE(cancelled.isNull()) << program.said().toStdString();
    QElapsedTimer sinceCancel;
    sinceCancel.start();
    const QList<Box> boxes = boxesUntilQuiet(program, endMilliseconds);
    // A process already gone is not waited for.
    const bool ended = !program.running() || program.waitForEnd(endMilliseconds);
    const std::string said = shownText(boxes) + '\n' + program.said().toStdString();
    ASSERT_TRUE(ended) << "still running 2 s after the box\n" << said;
    std::printf("silent server: start ended %lld ms after Cancelar\n",
                static_cast<long long>(sinceCancel.elapsed()));
    ASSERT_EQ(boxes.size(), 1) << said;
    EXPECT_LT(boxes.front().milliseconds - cancelled.mid(10).toLongLong(), endMilliseconds) << said;
    EXPECT_EQ(boxes.front().caption + u'|' + boxes.front().text,
              "Atenção|A conexão com o servidor de banco de dados foi abandonada (Cancelar) antes "
              "que ele respondesse: a base "
                      + database
                      + " não foi aberta e nada foi lido nem gravado.\rVerifique a rede e se o "
                        "servidor está ligado e aceita conexões.")
            << said;
    EXPECT_TRUE(program.exitedNormally()) << said;
    EXPECT_EQ(program.exitCode(), 1) << said;
}

} // namespace
