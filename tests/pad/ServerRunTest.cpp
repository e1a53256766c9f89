#include "HeadlessRunProcess.h"
#include "PrivateFirebirdServer.h"
#include "ServedSampleTest.h"
#include "SilentServer.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "googletest.h"

#include "SampleMunicipality.h"

#include "platform/db/Connection.h"
#include "platform/db/EmbeddedEngineFolder.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "shell/AccountingDatabase.h"
#include "shell/DatabaseCredentials.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <memory>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

const QStringList padFiles
        = {"EMPENHO.txt",  "LIQUIDAC.txt", "PAGAMENT.txt", "BAL_DESP.txt", "DECRETO.txt",
           "TCE_4111.txt", "CADASTRO.txt", "LEIAME.txt",   "BAL_VER.txt"};

// A commitment whose history is long and whose first 4,000 characters the cleaning removes:
// the files read that one history whole.
const QString longHistory = "UPDATE DESPES SET PRODU = 'Reforma' || LPAD('', 4100, '.') || "
                            "' da escola' WHERE PKEMP = (SELECT MIN(PKEMP) FROM DESPES)";

// Builds the sample municipality of the demo, two months, its commitment with a long history.
void buildSample(SampleMunicipality &sample)
{
    sample.build({.months = 2, .entities = 3, .rowsPerMonth = 30});
    Connection connection(AccountingDatabase::parameters(sample.databasePath("2019")));
    Query(connection, longHistory).execute();
}

std::unique_ptr<SampleMunicipality> buildSample(const QString &folder)
{
    auto sample = std::make_unique<SampleMunicipality>(folder, QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                                                       QStringLiteral(ZOBRIA_DEMO_DIR));
    buildSample(*sample);
    return sample;
}

// The headless PAD run of February for group 1 (the expenditure files, the expenditure balance,
// the decrees, the journal with its supplementary files and the trial balance), as a process of
// its own.
class PadRunProcess
{
public:
    PadRunProcess(const QString &programFolder)
        : m_output(TestEnvironment::newFolder())
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(ZOBRIA_PAD_RUN),
                        {"--folder", programFolder, "--group", "1", "--month", "2", "--files",
                         "EMPENHO,LIQUIDAC,PAGAMENT,BAL_DESP,DECRETO,TCE_4111,BAL_VER", "--output",
                         m_output});
    }

    // True when the run ended well; its output then holds the run's console text.
    bool finish()
    {
        const bool done = m_process.waitForFinished(180000)
                          && m_process.exitStatus() == QProcess::NormalExit
                          && m_process.exitCode() == 0;
        m_console = QString::fromLocal8Bit(m_process.readAll());
        return done;
    }

    QString console() const { return m_console; }
    QByteArray file(const QString &name) const { return fileBytes(m_output + u'/' + name); }

private:
    QString m_output;
    QProcess m_process;
    QString m_console;
};

// PAD runs of workstations on a private Firebird server, against the same run on this
// machine's embedded engine. The two samples are built alike; each database is opened by one
// engine only.
class ServerRunTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = std::make_unique<PrivateFirebirdServer>(TestEnvironment::newFolder(),
                                                         DatabaseCredentials::user(),
                                                         DatabaseCredentials::password());
        if (!server->start())
            return;
        localFolder = TestEnvironment::newFolder() + QStringLiteral("/local/");
        localSample = buildSample(localFolder);
        serverSample = buildSample(TestEnvironment::newFolder() + QStringLiteral("/servidor/"));
        granted = server->grantAccess(serverSample->dataFolder());
        workstation = TestEnvironment::newFolder() + QStringLiteral("/estacao/");
        EXPECT_TRUE(server->writeWorkstation(workstation, serverSample->dataFolder(),
                                             QStringLiteral("2019")));
    }

    static void TearDownTestSuite()
    {
        server.reset();
        localSample.reset();
        serverSample.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(server->isRunning()) << server->errorString().toStdString();
    }

    static void expectSameFiles(const PadRunProcess &run, const PadRunProcess &embedded)
    {
        for (const QString &name : padFiles) {
            const QByteArray bytes = run.file(name);
            EXPECT_TRUE(bytes.contains("FINALIZADOR")) << name.toStdString();
            EXPECT_TRUE(bytes == embedded.file(name)) << name.toStdString() << " differs";
        }
    }

    static inline std::unique_ptr<PrivateFirebirdServer> server;
    static inline std::unique_ptr<SampleMunicipality> localSample;
    static inline std::unique_ptr<SampleMunicipality> serverSample;
    static inline QString localFolder;
    static inline QString workstation;
    static inline bool granted = false;
};

TEST_F(ServerRunTest, FilesOfARunThroughTheServerAreTheEmbeddedRunsByteForByte)
{
    PadRunProcess embedded(localFolder);
    ASSERT_TRUE(embedded.finish()) << embedded.console().toStdString();
    PadRunProcess throughServer(workstation);
    ASSERT_TRUE(throughServer.finish()) << throughServer.console().toStdString();
    EXPECT_TRUE(throughServer.console().contains("Database " + server->address() + ":"))
            << throughServer.console().toStdString();
    expectSameFiles(throughServer, embedded);
    EXPECT_GT(throughServer.file("EMPENHO.txt").count('\n'), 30);
    EXPECT_TRUE(throughServer.file("EMPENHO.txt").contains("REFORMA DA ESCOLA "));
}

TEST_F(ServerRunTest, TwoWorkstationsExportAtOnce)
{
    PadRunProcess embedded(localFolder);
    ASSERT_TRUE(embedded.finish()) << embedded.console().toStdString();
    PadRunProcess first(workstation);
    PadRunProcess second(workstation);
    ASSERT_TRUE(first.finish()) << first.console().toStdString();
    ASSERT_TRUE(second.finish()) << second.console().toStdString();
    expectSameFiles(first, embedded);
    expectSameFiles(second, embedded);
}

// The value of a TCP option of the socket, -1 when it cannot be read.
int tcpOption(int socket, int level, int option)
{
    int value = -1;
    socklen_t length = sizeof value;
    return ::getsockopt(socket, level, option, &value, &length) == 0 ? value : -1;
}

// The sockets of this process connected to the port.
std::vector<int> socketsTo(int port)
{
    std::vector<int> found;
    for (const QString &name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System)) {
        const int socket = name.toInt();
        sockaddr_in peer {};
        socklen_t length = sizeof peer;
        if (::getpeername(socket, reinterpret_cast<sockaddr *>(&peer), &length) == 0
            && peer.sin_family == AF_INET && ntohs(peer.sin_port) == port)
            found.push_back(socket);
    }
    return found;
}

// A link to the server that goes silent (a cable pulled, the server's machine off) is probed
// after half a minute and given up a minute after it went silent, not after the system's two
// hours: the statement that waits on it then fails as a lost connection.
TEST_F(ServerRunTest, ASilentLinkToTheServerIsGivenUpWithinAMinute)
{
    Connection connection(AccountingDatabase::parameters(
            server->address() + u':' + serverSample->databasePath(QStringLiteral("2019"))));
    connection.open();
    const std::vector<int> links = socketsTo(server->port());
    ASSERT_FALSE(links.empty());
    for (const int link : links) {
        EXPECT_EQ(tcpOption(link, SOL_SOCKET, SO_KEEPALIVE), 1);
        EXPECT_EQ(tcpOption(link, IPPROTO_TCP, TCP_KEEPIDLE), 30);
        EXPECT_EQ(tcpOption(link, IPPROTO_TCP, TCP_KEEPINTVL), 10);
        EXPECT_EQ(tcpOption(link, IPPROTO_TCP, TCP_KEEPCNT), 3);
        EXPECT_EQ(tcpOption(link, IPPROTO_TCP, TCP_USER_TIMEOUT), 60'000);
    }
}

class ServerConnectionLossTest : public ServedSampleTest
{ };

// The server ends, as a crash ends it, while a PAD run writes its files through it. The run
// says in Portuguese that the connection to the database was lost and names the files it wrote
// complete: exactly those that replaced the older files of the folder, whose other files stay
// as they were. The server is killed once the run's first file has replaced its older copy; the
// run cannot end without the server after that, as each later file and the run's end ask it.
TEST_F(ServerConnectionLossTest, ARunThatLosesTheServerSaysSoAndNamesTheFilesItWrote)
{
    buildSample(sample);
    ASSERT_TRUE(serveSample());
    ASSERT_TRUE(writeOlderFiles(padFiles));

    HeadlessRunProcess run(QStringLiteral(ZOBRIA_PAD_RUN),
                           {"--folder", workstation, "--group", "1", "--month", "2"}, output);
    ASSERT_TRUE(killTheServerOnceReplaced(run, QStringLiteral("EMPENHO.txt")));

    expectTheLossTold(run, "Geração dos arquivos do PAD", QStringLiteral("EMPENHO.txt"));
    EXPECT_FALSE(olderFilesLeft(run).isEmpty()) << run.said().toStdString();
}

// The server hangs (its process stopped) while a PAD run writes its files through it, and the
// run is sent SIGTERM: not even the cancellation gets an answer. The run gives its connection up
// and ends within the time allowed with the signal's account, naming the files written complete;
// every file in the folder is whole, and no temporary file is left.
TEST_F(ServerConnectionLossTest, ARunWhoseServerHangsEndsAtOnceOnSigterm)
{
    buildSample(sample);
    ASSERT_TRUE(serveSample());
    HeadlessRunProcess::skipLeakCheckAtExit();
    HeadlessRunProcess run(QStringLiteral(ZOBRIA_PAD_RUN),
                           {"--folder", workstation, "--group", "1", "--month", "2"}, output);
    ASSERT_TRUE(run.waitUntilOpen()) << run.said().toStdString();
    const QString first = output + QStringLiteral("/EMPENHO.txt");
    const QDeadlineTimer deadline(WaitBound::milliseconds);
    while (!QFileInfo::exists(first) && !deadline.hasExpired())
        QThread::usleep(500);
    server.freeze();
    // Each later file asks the server: the run cannot end before the signal.
    ASSERT_TRUE(run.signalAfter(300, SIGTERM, "Total ")) << run.said().toStdString();
    ASSERT_TRUE(run.finish()) << run.said().toStdString();
    std::printf("%s\nended %lld ms after SIGTERM\n", qPrintable(run.errors()),
                static_cast<long long>(run.millisecondsFromSignalToEnd()));

    const QStringList notWhole = run.filesNotWhole(
            [](const QString &, const QByteArray &bytes) { return bytes.contains("FINALIZADOR"); });
    run.expectStoppedBy(SIGTERM, "Geração dos arquivos do PAD", notWhole, "server stopped");
    EXPECT_TRUE(run.filesSaidWritten().contains(QStringLiteral("EMPENHO.txt")))
            << run.errors().toStdString();
    EXPECT_EQ(QDir(output).entryList(QDir::Files | QDir::Hidden), run.outputFiles());
}

#ifdef ZOBRIA_ENGINE_FOLDER
// A listener that takes the connection and never answers stands where the server should be.
// The run waits for it at most the connect time-out of the program's engine settings and then
// tells the network as the cause; a signal sent while it waits ends it within the time allowed.
class SilentServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(silent.isListening());
        ASSERT_TRUE(QDir().mkpath(workstation));
        IniFile ini(QDir(workstation).filePath(QStringLiteral("VESKA.INI")));
        ASSERT_TRUE(ini.WriteString("VESKA", "Ano", "2019"));
        ASSERT_TRUE(ini.WriteString("VESKA", "Servidor", QString::fromLatin1(silent.address())));
        ASSERT_TRUE(ini.WriteString("VESKA", "SO_Servidor", "LINUX"));
        ASSERT_TRUE(ini.WriteString("VESKA", "Caminho_Base_Dados", "/dados/prefeitura/"));
        // The run uses the engine settings that the program ships, as beside the program.
        ASSERT_TRUE(QFile::link(QStringLiteral(ZOBRIA_ENGINE_FOLDER),
                                EmbeddedEngineFolder::beside(workstation)));
        HeadlessRunProcess::skipLeakCheckAtExit();
    }

    QStringList runArguments() const
    {
        return {"--folder", workstation, "--group", "1", "--month", "2"};
    }

    SilentServer silent;
    const QString workstation = TestEnvironment::newFolder() + QStringLiteral("/estacao/");
    const QString output = TestEnvironment::newFolder();
};

TEST_F(SilentServerTest, SigtermWhileTheAttachWaitsEndsTheRunAtOnce)
{
    HeadlessRunProcess run(QStringLiteral(ZOBRIA_PAD_RUN), runArguments(), output);
    ASSERT_TRUE(silent.waitForClient(WaitBound::milliseconds)) << run.said().toStdString();
    run.signal(SIGTERM);
    ASSERT_TRUE(run.finish()) << run.said().toStdString();
    EXPECT_FALSE(run.crashed());
    EXPECT_LT(run.millisecondsFromSignalToEnd(), HeadlessRunProcess::stopMilliseconds);
    EXPECT_EQ(run.exitCode(), 128 + SIGTERM) << run.said().toStdString();
    EXPECT_THAT(run.errors().toStdString(),
                testing::HasSubstr("O servidor de banco de dados não respondeu"));
    EXPECT_EQ(QDir(output).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(SilentServerTest, TheAttachEndsWithinTheConnectTimeoutNamingTheNetwork)
{
    // The engine settings' connect time-out and a margin for a loaded machine.
    constexpr qint64 boundMilliseconds = 25'000;
    QElapsedTimer clock;
    clock.start();
    HeadlessRunProcess run(QStringLiteral(ZOBRIA_PAD_RUN), runArguments(), output);
    ASSERT_TRUE(run.finish()) << run.said().toStdString();
    std::printf("%s\nended after %lld ms\n", qPrintable(run.errors()),
                static_cast<long long>(clock.elapsed()));
    EXPECT_LT(clock.elapsed(), boundMilliseconds);
    EXPECT_FALSE(run.crashed());
    EXPECT_EQ(run.exitCode(), 1) << run.said().toStdString();
    EXPECT_THAT(run.errors().toStdString(),
                testing::HasSubstr("O servidor de banco de dados não respondeu: verifique se ele "
                                   "está ligado e aceita conexões pela rede."));
    EXPECT_THAT(run.errors().toStdString(),
                testing::Not(testing::HasSubstr("não conseguiu abrir o arquivo")));
}
#endif

} // namespace
