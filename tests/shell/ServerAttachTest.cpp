/*
 * Checks the message the program shows when it attaches to a year database on a private Firebird
 * server, once per fault. The suite starts one server for all cases and adds an account with no
 * rights. Each SetUp writes the VESKA.INI keys for the server address, port, system and data
 * folder. It creates and shares the database unless the case wants it missing, then applies the
 * fault through file permissions or the account environment variables. The test opens the
 * connection and compares the shown text with the case's cause, engine phrase and hint; TearDown
 * undoes the environment and the permissions.
 */
#include "PrivateFirebirdServer.h"
#include "StartFixture.h"
#include "TestEnvironment.h"

#include "shell/DatabaseCredentials.h"
#include "shell/ProgramTermination.h"
#include "shell/Tdm.h"

#include <QFile>

#include <memory>

namespace {

// What keeps the current year's database on the server from opening.
enum class Fault {
    // The control case: the database opens.
    None,
    WrongPassword,
    // The INI names a port from freePort in place of the server's, so the attach fails at the
    // network.
    ServerDown,
    // The file exists and is shared, but its permissions are cleared.
    UnreadableFile,
    // The year database is never created.
    MissingDatabase,
    // VESKA.INI names the Linux server without SO_Servidor=LINUX.
    NoServerSystem,
    // The program attaches with an account that has no right on the database.
    NoRight
};

// One parameter of the suite; cause and engine stay empty where the test checks the text another
// way.
struct AttachCase
{
    const char *name;
    Fault fault;
    // The cause line, and a phrase of the engine's own message, that the text shows.
    QString cause;
    QString engine;
    // A further line the text shows, if any.
    QString hint;

    // Makes gtest print a case by its name and not by its bytes.
    friend void PrintTo(const AttachCase &attachCase, std::ostream *os) { *os << attachCase.name; }
};

// Must never appear in the shown text; the test checks this and the real password alike.
const QString wrongPassword = QStringLiteral("senha-errada-123");
// Added to the server by the suite set-up and used only by the NoRight case.
const QString accountWithoutRights = QStringLiteral("SEM_DIREITOS");
const QString itsPassword = QStringLiteral("senha-sem-direitos-4");

// The start on a workstation whose VESKA.INI names a private server. The server serves the
// databases the administrator gave to it.
class ServerAttachTest : public StartFixture, public testing::WithParamInterface<AttachCase>
{
protected:
    // Runs once for the whole suite; if the server fails to start, each SetUp reports it with the
    // server's error.
    static void SetUpTestSuite()
    {
        server = std::make_unique<PrivateFirebirdServer>(TestEnvironment::newFolder(),
                                                         DatabaseCredentials::user(),
                                                         DatabaseCredentials::password());
        server->addAccount(accountWithoutRights, itsPassword);
        server->start();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(server->isRunning()) << server->errorString().toStdString();
        StartFixture::SetUp();
        const Fault fault = GetParam().fault;
        const int port
                = fault == Fault::ServerDown ? PrivateFirebirdServer::freePort() : server->port();
        installation->setIniValue("Servidor", QStringLiteral("127.0.0.1/%1").arg(port));
        installation->setIniValue("SO_Servidor",
                                  fault == Fault::NoServerSystem ? QString() : "LINUX");
        installation->setIniValue("Diretorio_Servidor", installation->dataFolder());
        database = installation->dataFolder() + QStringLiteral("ARQ2019/VESKA2019.FDB");
        serverDatabase = QStringLiteral("127.0.0.1/%1:").arg(port) + installation->dataFolder()
                         + (fault == Fault::NoServerSystem ? QStringLiteral("ARQ2019\\")
                                                           : QStringLiteral("ARQ2019/"))
                         + QStringLiteral("VESKA2019.FDB");
        // MissingDatabase skips both creating the file and granting the server access to the data
        // folder.
        if (fault != Fault::MissingDatabase) {
            installation->createYearDatabase("2019");
            ASSERT_TRUE(server->grantAccess(installation->dataFolder()));
        }
        // Empty permissions leave the file unreadable, so the engine answers Permission denied;
        // TearDown restores owner read and write.
        if (fault == Fault::UnreadableFile)
            QFile::setPermissions(database, {});
        // Only the password variable is set, so the user stays the configured one and only the
        // password is wrong.
        if (fault == Fault::WrongPassword)
            qputenv("ZOBRIA_DB_PASSWORD", wrongPassword.toUtf8());
        if (fault == Fault::NoRight) {
            qputenv("ZOBRIA_DB_USER", accountWithoutRights.toUtf8());
            qputenv("ZOBRIA_DB_PASSWORD", itsPassword.toUtf8());
        }
    }

    void TearDown() override
    {
        // Unset on every case, since qputenv changes the process environment that later cases
        // share.
        qunsetenv("ZOBRIA_DB_USER");
        qunsetenv("ZOBRIA_DB_PASSWORD");
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        StartFixture::TearDown();
    }

    // Static so a single server serves every case of the suite.
    static inline std::unique_ptr<PrivateFirebirdServer> server;
    QString database;
    // The server-side path as the message should print it, set for each case in SetUp.
    QString serverDatabase;
};

TEST_P(ServerAttachTest, TheMessageNamesTheCauseAndTheEnginesReason)
{
    const AttachCase &attach = GetParam();
    if (attach.fault == Fault::None) {
        dm->Conexao.open();
        EXPECT_TRUE(dm->Conexao.isConnected());
        EXPECT_TRUE(sink->messages().isEmpty());
        return;
    }
    if (attach.fault == Fault::NoRight) {
        // The start's first read, the year of the client record, is refused; the handler tells
        // why.
        EXPECT_NE(start->run([] {}), 0);
        // The whole text is fixed: the cause, then the server path in parentheses, then the hint,
        // which ends with the label, then the engine phrase.
        EXPECT_EQ(shown(),
                  QStringList {"Atenção|O seguinte erro ocorreu...\rErro: " + attach.cause + " ("
                               + serverDatabase + ")" + attach.hint + attach.engine});
        return;
    }
    // Every other fault ends the program by throwing ProgramTermination from open, and exactly one
    // message is shown.
    EXPECT_THROW(dm->Conexao.open(), ProgramTermination);
    EXPECT_FALSE(dm->Conexao.isConnected());
    const QStringList messages = shown();
    ASSERT_EQ(messages.size(), 1);
    const QString text = messages.front();
    // Ends with "de " because the INI file's path follows it; the MissingDatabase check and the
    // NoServerSystem hint both continue from its name, VESKA.INI.
    const QString setting = "\rDefinido por: chaves Servidor, SO_Servidor, Caminho_Base_Dados e "
                            "Ano da seção [VESKA] de ";
    // No engine line is checked for this case: the message names the file that was looked for
    // instead.
    if (attach.fault == Fault::MissingDatabase) {
        EXPECT_TRUE(text.startsWith("Erro na Base de Dados|Base de Dados do sistema não encontrada "
                                    "!!!\rArquivo procurado: "
                                    + serverDatabase + setting))
                << text.toStdString();
        EXPECT_TRUE(text.endsWith("VESKA.INI\rO Sistema será finalizado.")) << text.toStdString();
        return;
    }
    EXPECT_TRUE(text.startsWith("Erro na Base de Dados|Não foi possível abrir a Base de Dados do "
                                "sistema "
                                + serverDatabase + " !!!\r" + attach.cause + setting))
            << text.toStdString();
    // Only pieces are checked, since the engine's full text and the INI path vary from run to run;
    // an empty hint always matches.
    EXPECT_TRUE(text.contains("\rMensagem do banco de dados: ")) << text.toStdString();
    EXPECT_TRUE(text.contains(attach.engine)) << text.toStdString();
    EXPECT_TRUE(text.contains(attach.hint)) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\rO Sistema será finalizado.")) << text.toStdString();
    // Neither the mistyped password nor the configured one may appear in the message.
    EXPECT_FALSE(text.contains(wrongPassword));
    EXPECT_FALSE(text.contains(DatabaseCredentials::password()));
}

// The last argument names each instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(
        Faults, ServerAttachTest,
        testing::Values(
                AttachCase {"Opens", Fault::None, {}, {}},
                AttachCase {"WrongPassword", Fault::WrongPassword,
                            "O servidor de banco de dados recusou o usuário ou a senha do sistema.",
                            "Your user name and password are not defined"},
                AttachCase {"ServerDown", Fault::ServerDown,
                            "O servidor de banco de dados não respondeu: verifique se ele está "
                            "ligado e aceita conexões pela rede.",
                            "Unable to complete network request to host \"127.0.0.1\""},
                AttachCase {"UnreadableFile", Fault::UnreadableFile,
                            "O servidor de banco de dados não conseguiu abrir o arquivo da base.",
                            "Permission denied"},
                AttachCase {"MissingDatabase", Fault::MissingDatabase, {}, {}},
                AttachCase {"NoServerSystem", Fault::NoServerSystem,
                            "O servidor de banco de dados não conseguiu abrir o arquivo da base.",
                            "No such file or directory",
                            "VESKA.INI\rA chave SO_Servidor falta ou não é LINUX: o caminho da "
                            "base no servidor foi montado com barras invertidas (\\), como para "
                            "um servidor Windows. Para um servidor Linux, informe "
                            "SO_Servidor=LINUX.\r"},
                AttachCase {"NoRight", Fault::NoRight,
                            "A conta com que o programa entra no banco de dados não tem o direito "
                            "de leitura (SELECT) sobre a tabela CADCLI da Base de Dados do "
                            "exercício 2019",
                            "no permission for SELECT access to TABLE CADCLI",
                            ". Peça ao administrador do servidor de banco de dados que conceda a "
                            "essa conta os direitos do programa.\nMensagem do banco de dados: "}),
        [](const testing::TestParamInfo<AttachCase> &info) { return info.param.name; });

} // namespace
