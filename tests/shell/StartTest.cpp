#include "StartFixture.h"

#include "DataModuleMainWindowData.h"
#include "ProgramStart.h"

#include "licitacon/TdmLicitacon.h"
#include "pad/TdmPAD.h"
#include "shell/AccountingDatabase.h"
#include "shell/AppException.h"
#include "shell/FirebirdClientLibrary.h"
#include "shell/ModuleCatalog.h"
#include "shell/ProgramTermination.h"
#include "shell/RunLock.h"
#include "shell/TDMImg.h"
#include "shell/TFrmPrincipalRS.h"
#include "shell/Tdm.h"
#include "shell/TdmGeralKOVAL.h"
#include "shell/funcoes.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <stdexcept>
#include <unistd.h>

namespace {

const QString missingDatabase = QStringLiteral(
        "Erro na Base de Dados|Base de Dados do sistema não encontrada !!!\rArquivo procurado: ");

QString gateMessage(const QString &script)
{
    return QStringLiteral("Atenção|Para utilizar essa versão do Nordavo! É necessário ATUALIZAR O "
                          "QUIMEL no mínimo para o script 12532 !\rO script atual do seu banco "
                          "de dados é ")
           + script + QStringLiteral(".\rO módulo será finalizado!");
}

// Quits the message loop as soon as it runs, as closing the main window would.
void quitWhenLoopRuns(QObject *context)
{
    QTimer::singleShot(0, context, [] { QCoreApplication::exit(0); });
}

using StartTest = StartFixture;

TEST_F(StartTest, CreatesTheDataModulesInOrderWithoutOpeningData)
{
    ASSERT_NE(dm, nullptr);
    EXPECT_NE(dmLicitacon, nullptr);
    EXPECT_NE(dmPAD, nullptr);
    EXPECT_NE(dmGeralKOVAL, nullptr);
    EXPECT_NE(DMImg, nullptr);
    EXPECT_FALSE(dm->Conexao.isConnected());
    EXPECT_FALSE(dm->ConexaoAnt.isConnected());
    EXPECT_FALSE(dm->ConexaoPCASP.isConnected());
    EXPECT_TRUE(dm->MEXER.isEmpty());
    EXPECT_EQ(ErroApply, 0);
    EXPECT_TRUE(shown().isEmpty());
}

struct GateCase
{
    const char *name;
    int script;
    bool mainForm;
    QStringList messages;
};

class SchemaGateTest : public StartFixture, public testing::WithParamInterface<GateCase>
{ };

TEST_P(SchemaGateTest, OpensTheMainFormOnlyFromScript12532)
{
    const QString database = installation->createYearDatabase(QStringLiteral("2019"));
    installation->run(
            database,
            QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (%1)").arg(GetParam().script));
    bool mainFormCreated = false;
    const int exitCode = start->run([this, &mainFormCreated] {
        mainFormCreated = true;
        quitWhenLoopRuns(&timers);
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(mainFormCreated, GetParam().mainForm);
    EXPECT_EQ(shown(), GetParam().messages);
    // Without a main form the connection is closed; with one it stays open.
    EXPECT_EQ(dm->Conexao.isConnected(), GetParam().mainForm);
    if (!GetParam().messages.isEmpty()) {
        EXPECT_EQ(sink->messages().front().type, Message::Type::Information);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Scripts, SchemaGateTest,
        testing::Values(GateCase {"Script12531", 12531, false, {gateMessage("12531")}},
                        GateCase {"Script12532", 12532, true, {}},
                        GateCase {"Script13000", 13000, true, {}},
                        GateCase {"Script0", 0, false, {gateMessage("0")}}),
        [](const testing::TestParamInfo<GateCase> &info) { return info.param.name; });

TEST_F(StartTest, MissingCurrentYearDatabaseEndsTheProgramBeforeTheMainForm)
{
    bool mainFormCreated = false;
    EXPECT_NE(start->run([&mainFormCreated] { mainFormCreated = true; }), 0);
    EXPECT_FALSE(mainFormCreated);
    const QStringList messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().startsWith(missingDatabase)) << messages.front().toStdString();
    EXPECT_EQ(sink->messages().front().type, Message::Type::Error);
    EXPECT_FALSE(dm->Conexao.isConnected());
}

struct YearCase
{
    const char *name;
    // CADCLI.MEXER of the 2019 database; VESKA.INI says Ano=2019.
    const char *databaseYear;
    bool mainForm;
};

class DatabaseYearTest : public StartFixture, public testing::WithParamInterface<YearCase>
{ };

// A 2018 database copied into the 2019 folder is refused before the main form, naming both years
// and the file; a database without a year cannot be compared and opens.
TEST_P(DatabaseYearTest, OpensTheMainFormOnlyForTheYearOfVeskaIni)
{
    const QString database = installation->createYearDatabase(QStringLiteral("2019"),
                                                              {QStringLiteral("basic.sql")});
    installation->run(database,
                      QStringLiteral("UPDATE CADCLI SET MEXER = %1").arg(GetParam().databaseYear));
    bool mainFormCreated = false;
    const int exitCode = start->run([this, &mainFormCreated] {
        mainFormCreated = true;
        quitWhenLoopRuns(&timers);
    });
    EXPECT_EQ(mainFormCreated, GetParam().mainForm);
    EXPECT_EQ(exitCode == 0, GetParam().mainForm);
    if (GetParam().mainForm) {
        EXPECT_TRUE(shown().isEmpty());
        return;
    }
    const QStringList messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(
            messages.front().startsWith(QStringLiteral("Erro na Base de Dados|A Base de Dados ")))
            << messages.front().toStdString();
    EXPECT_TRUE(messages.front().contains(
            QStringLiteral("/ARQ2019/VESKA2019.FDB é do exercício 2018, mas o sistema está "
                           "configurado para o exercício 2019 (chave Ano da seção [VESKA] de ")))
            << messages.front().toStdString();
    EXPECT_TRUE(messages.front().endsWith(QStringLiteral("O Sistema será finalizado.")));
    EXPECT_EQ(sink->messages().front().type, Message::Type::Error);
    EXPECT_FALSE(dm->Conexao.isConnected());
}

INSTANTIATE_TEST_SUITE_P(Years, DatabaseYearTest,
                         testing::Values(YearCase {"SameYear", "'2019'", true},
                                         YearCase {"PreviousYearsCopy", "'2018'", false},
                                         YearCase {"NoYear", "NULL", true}),
                         [](const testing::TestParamInfo<YearCase> &info) {
                             return info.param.name;
                         });

// A reconnection (after a lost connection) attaches again, and is checked again.
TEST_F(StartTest, EveryAttachOfTheYearDatabaseChecksItsYear)
{
    const QString database = installation->createYearDatabase(QStringLiteral("2019"),
                                                              {QStringLiteral("basic.sql")});
    dm->Conexao.open();
    dm->Conexao.close();
    installation->run(database, QStringLiteral("UPDATE CADCLI SET MEXER = '2020'"));
    EXPECT_THROW(dm->Conexao.open(), ProgramTermination);
    EXPECT_FALSE(dm->Conexao.isConnected());
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().front().contains(u"é do exercício 2020")) << shown().front().toStdString();
}

TEST_F(StartTest, AnErrorOfTheStartGoesToTheHandlerAndEndsTheProgram)
{
    // A database without table VERSAO.
    installation->createYearDatabase(QStringLiteral("2019"));
    const QString database = installation->dataFolder() + QStringLiteral("ARQ2019/VESKA2019.FDB");
    installation->run(database, QStringLiteral("DROP TABLE VERSAO"));
    bool mainFormCreated = false;
    EXPECT_NE(start->run([&mainFormCreated] { mainFormCreated = true; }), 0);
    EXPECT_FALSE(mainFormCreated);
    ASSERT_EQ(sink->messages().size(), 1);
    EXPECT_EQ(sink->messages().front().caption, QStringLiteral("ERRO DE ESTRUTURA"));
}

TEST_F(StartTest, ConnectionsUseTheYearOfVeskaIni)
{
    installation->createYearDatabase(QStringLiteral("2019"), {QStringLiteral("basic.sql")});
    installation->createYearDatabase(QStringLiteral("2018"));
    dm->Conexao.open();
    dm->ConexaoAnt.open();
    EXPECT_TRUE(dm->Conexao.parameters().database.endsWith(u"/ARQ2019/VESKA2019.FDB"))
            << dm->Conexao.parameters().database.toStdString();
    EXPECT_TRUE(dm->ConexaoAnt.parameters().database.endsWith(u"/ARQ2018/VESKA2018.FDB"))
            << dm->ConexaoAnt.parameters().database.toStdString();
    EXPECT_TRUE(dm->AbreConexaoAnoAnterior(QStringLiteral("2018"), QString(), true));
    EXPECT_FALSE(dm->AbreConexaoAnoAnterior(QStringLiteral("2017"), QString(), true));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(StartTest, PreviousYearCrossesTheCentury)
{
    installation->setIniValue(QStringLiteral("ano"), QStringLiteral("2000"));
    installation->createYearDatabase(QStringLiteral("1999"));
    dm->ConexaoAnt.open();
    EXPECT_TRUE(dm->ConexaoAnt.parameters().database.endsWith(u"/ARQ1999/VESKA1999.FDB"));
}

TEST_F(StartTest, MissingPreviousYearWarnsAndTheConnectionErrorReachesTheCaller)
{
    EXPECT_THROW(dm->ConexaoAnt.open(), DatabaseError);
    EXPECT_THROW(dm->ConexaoAnt.open(), DatabaseError);
    const QString warning = QStringLiteral(
            "Atençao|Não foi encontrada a Base de Dados do ano Anterior ! Serão utilizadas "
            "informações dos arquivos texto de Dezembro do ano anterior caso existam!\rArquivo "
            "procurado: ");
    const QStringList messages = shown();
    ASSERT_EQ(messages.size(), 2);
    for (const QString &message : messages) {
        EXPECT_TRUE(message.startsWith(warning)) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral("ARQ2018/VESKA2018.FDB")))
                << message.toStdString();
    }
    EXPECT_EQ(sink->messages().front().type, Message::Type::Warning);
}

TEST_F(StartTest, TheYearIsReadAgainAtEveryConnect)
{
    installation->createYearDatabase(QStringLiteral("2019"));
    installation->createYearDatabase(QStringLiteral("2020"));
    dm->Conexao.open();
    dm->Conexao.close();
    installation->setIniValue(QStringLiteral("ano"), QStringLiteral("2020"));
    dm->Conexao.open();
    EXPECT_TRUE(dm->Conexao.parameters().database.endsWith(u"/VESKA2020.FDB"));
}

struct DllCase
{
    const char *name;
    const char *dll; // nullptr: key DLL absent
    bool defaultClientLoads;
    bool connects;
};

class ClientLibraryTest : public StartFixture, public testing::WithParamInterface<DllCase>
{ };

TEST_P(ClientLibraryTest, PcaspNeedsALoadableClientLibrary)
{
    if (GetParam().dll)
        installation->setIniValue(QStringLiteral("DLL"), QString::fromLatin1(GetParam().dll));
    if (!GetParam().defaultClientLoads)
        FirebirdClientLibrary::setDefaultName(QStringLiteral("zobria_no_such_client"));
    installation->createPcaspDatabase();
    if (GetParam().connects) {
        dm->ConexaoPCASP.open();
        EXPECT_TRUE(shown().isEmpty());
        EXPECT_EQ(dm->ConexaoPCASP.parameters().characterSet, QStringLiteral("WIN1252"));
        return;
    }
    EXPECT_THROW(dm->ConexaoPCASP.open(), ProgramTermination);
    EXPECT_EQ(shown(),
              QStringList {QStringLiteral("Erro na Base de Dados|Um arquivo DLL necessário para o "
                                          "correto funcionamento do sistema não foi encontrado "
                                          "(dbxfb.dlll) !!! \r\rSOLUÇÃO:\rFaça atualização do "
                                          "sistema utilizando o atualizador automático e marque a "
                                          "opção \"Biblioteca para Conexão Nova\" .\r\rO Sistema "
                                          "será finalizado.")});
}

INSTANTIATE_TEST_SUITE_P(
        Dll, ClientLibraryTest,
        testing::Values(DllCase {"Absent", nullptr, true, true},
                        DllCase {"WindowsName", "gds32.DLL", true, true},
                        DllCase {"AbsentWithoutClient", nullptr, false, false},
                        DllCase {"UnloadableWithoutClient", "gds32.DLL", false, false},
                        DllCase {"LoadableWithoutDefault", "fbclient", false, true}),
        [](const testing::TestParamInfo<DllCase> &info) { return info.param.name; });

TEST_F(StartTest, MissingPcaspDatabaseEndsTheProgram)
{
    EXPECT_THROW(dm->ConexaoPCASP.open(), ProgramTermination);
    const QStringList messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().startsWith(
            QStringLiteral("Erro na Base de Dados|Base de Dados do sistema não encontrada !!!\r"
                           "Arquivo procurado: ")))
            << messages.front().toStdString();
    EXPECT_TRUE(messages.front().contains(QStringLiteral("TCE_PCASP.FDB\rDefinido por: chave "
                                                         "Caminho_Base_Dados (pasta QUIMEL da sua "
                                                         "raiz) da seção [VESKA] de ")))
            << messages.front().toStdString();
    EXPECT_FALSE(dm->ConexaoPCASP.isConnected());
}

TEST_F(StartTest, EndingFromABeforeConnectHandlerInsideTheLoopEndsTheLoop)
{
    const QString database = installation->createYearDatabase(QStringLiteral("2019"),
                                                              {QStringLiteral("basic.sql")});
    bool ranAfterTheEnd = false;
    const int exitCode = start->run([this, &ranAfterTheEnd] {
        QTimer::singleShot(0, &timers, [] { dm->ConexaoPCASP.open(); });
        // Would only run if the loop went on after the end was requested.
        QTimer::singleShot(2000, &timers, [&ranAfterTheEnd] {
            ranAfterTheEnd = true;
            QCoreApplication::exit(1);
        });
    });
    EXPECT_NE(exitCode, 0);
    EXPECT_FALSE(ranAfterTheEnd);
    ASSERT_EQ(sink->messages().size(), 1);
    EXPECT_TRUE(sink->messages().front().text.contains(u"TCE_PCASP.FDB"));
}

class TerminationSignalTest : public StartFixture, public testing::WithParamInterface<int>
{ };

// The signal ends the loop as closing the window does, with the exit status of a program ended by
// that signal, asks a run in progress to stop, and the database engine, which would shut every
// connection down on the signal, leaves it alone.
TEST_P(TerminationSignalTest, EndsTheProgramThroughItsNormalEnd)
{
    installation->createYearDatabase(QStringLiteral("2019"), {QStringLiteral("basic.sql")});
    bool stopAsked = false;
    int exitCode = -1;
    {
        // A run in progress: the signal also cancels what runs on the connections meanwhile.
        const RunLock run([&stopAsked] { stopAsked = true; });
        exitCode = start->run([this] {
            // From outside the program's threads, as a session's end sends it.
            QTimer::singleShot(0, &timers, [] { ::kill(::getpid(), GetParam()); });
            // Would only run if the signal did not end the loop.
            QTimer::singleShot(5000, &timers, [] { QCoreApplication::exit(1); });
        });
    }
    EXPECT_EQ(exitCode, 128 + GetParam());
    EXPECT_TRUE(stopAsked);
    QThread::msleep(500);
    Query query(dm->Conexao, QStringLiteral("select count(*) from TABEMPRESA"));
    EXPECT_NO_THROW(query.execute());
}

// The signal closes an open screen through its own close, where the screen keeps what was
// typed, as closing the main window does.
TEST_F(StartTest, ASignalClosesTheOpenScreenThroughItsOwnClose)
{
    class ClosingScreen : public QWidget
    {
    public:
        explicit ClosingScreen(bool *closed)
            : m_closed(closed)
        { }

    protected:
        void closeEvent(QCloseEvent *event) override
        {
            *m_closed = true;
            QWidget::closeEvent(event);
        }

    private:
        bool *m_closed;
    };
    installation->createYearDatabase(QStringLiteral("2019"), {QStringLiteral("basic.sql")});
    bool closed = false;
    ModuleCatalog::setFactory(ModuleCatalog::Module::TFrmRelOutros,
                              [&closed] { return new ClosingScreen(&closed); });
    DataModuleMainWindowData data;
    std::unique_ptr<TFrmPrincipalRS> mainForm;
    const int exitCode = start->run([this, &mainForm, &data] {
        mainForm = std::make_unique<TFrmPrincipalRS>(data);
        mainForm->show();
        mainForm->findChild<QToolButton *>(QStringLiteral("btnRelOutros"))->click();
        QTimer::singleShot(0, &timers, [] { ::kill(::getpid(), SIGTERM); });
        QTimer::singleShot(5000, &timers, [] { QCoreApplication::exit(1); });
    });
    ModuleCatalog::clearFactories();
    EXPECT_EQ(exitCode, 128 + SIGTERM);
    EXPECT_TRUE(closed);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalTest, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int> &info) {
                             return info.param == SIGTERM ? "Sigterm" : "Sigint";
                         });

TEST_F(StartTest, AnExceptionInsideTheLoopIsShownAndTheLoopGoesOn)
{
    installation->createYearDatabase(QStringLiteral("2019"), {QStringLiteral("basic.sql")});
    bool loopWentOn = false;
    const int exitCode = start->run([this, &loopWentOn] {
        QTimer::singleShot(0, &timers, [] { throw std::runtime_error("falhou"); });
        QTimer::singleShot(10, &timers, [&loopWentOn] {
            loopWentOn = true;
            QCoreApplication::exit(0);
        });
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(loopWentOn);
    EXPECT_EQ(shown(),
              QStringList {QStringLiteral("Atenção|O seguinte erro ocorreu...\rErro: falhou")});
}

TEST_F(StartTest, TheMainFormWorksOnTheDataModules)
{
    installation->createYearDatabase(QStringLiteral("2019"), {QStringLiteral("basic.sql")});
    DataModuleMainWindowData data;
    std::unique_ptr<TFrmPrincipalRS> mainForm;
    EXPECT_EQ(start->run([this, &mainForm, &data] {
        mainForm = std::make_unique<TFrmPrincipalRS>(data);
        mainForm->show();
        quitWhenLoopRuns(&timers);
    }),
              0);
    ASSERT_TRUE(mainForm);
    EXPECT_EQ(mainForm->statusPanelText(0), QStringLiteral("2019"));
    EXPECT_EQ(mainForm->statusPanelText(1),
              QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO DA AÇÃO"));
    Query parameterRows(dm->Conexao, QStringLiteral("SELECT COUNT(*) FROM KOVAL_PARAM"));
    parameterRows.execute();
    ASSERT_TRUE(parameterRows.next());
    EXPECT_EQ(parameterRows.value(0).toInt(), 1);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(StartTest, TheClientAndLogoDataSetsReadTheCurrentYear)
{
    const QString database = installation->createYearDatabase(QStringLiteral("2019"),
                                                              {QStringLiteral("basic.sql")});
    installation->run(database,
                      QStringLiteral("INSERT INTO LOGO (CODIGO, MOSTRA) VALUES (1, 'S')"));
    dm->qrCliente.Open();
    EXPECT_EQ(dm->qrCliente.FieldByName(u"MEXER").AsString(), QStringLiteral("2019"));
    dm->cdsLogo.Open();
    dm->ppLogo.first();
    EXPECT_EQ(dm->ppLogo.value(QStringLiteral("MOSTRA")).toString(), QStringLiteral("S"));
    dm->CdsTravaEntidade.Open();
    EXPECT_EQ(dm->CdsTravaEntidade.RecordCount(), 2);
}

TEST_F(StartTest, AnOpenSharedTransactionIsRolledBackAtTheEnd)
{
    const QString database = installation->createYearDatabase(QStringLiteral("2019"),
                                                              {QStringLiteral("basic.sql")});
    Transacao.emplace(dm->Conexao);
    dm->qrAtualiza.setSql(QStringLiteral("DELETE FROM TABEMPREL"));
    dm->qrAtualiza.execute();
    start.reset();
    EXPECT_FALSE(Transacao.has_value());
    Connection check(AccountingDatabase::parameters(database));
    Query members(check, QStringLiteral("SELECT COUNT(*) FROM TABEMPREL"));
    members.execute();
    ASSERT_TRUE(members.next());
    EXPECT_EQ(members.value(0).toInt(), 2);
}

TEST_F(StartTest, AchaGrupoListsTheGroupsMembers)
{
    installation->createYearDatabase(QStringLiteral("2019"), {QStringLiteral("basic.sql")});
    EXPECT_EQ(dmPAD->ACHA_GRUPO(QStringLiteral("TABEMPRESA."), QStringLiteral("1")),
              QStringLiteral("(TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2)"));
    EXPECT_EQ(dmPAD->ACHA_GRUPO(QString(), QStringLiteral("1")),
              QStringLiteral("(EMPRESA=1 OR EMPRESA=2)"));
    EXPECT_EQ(dmPAD->ACHA_GRUPO(QStringLiteral("TABEMPRESA."), QStringLiteral("9")), QString());
}

TEST_F(StartTest, MostraMensagemShowsTheStandardDialogOfTheType)
{
    MostraMensagem(QStringLiteral("Informe a Entidade Contábil!"), Message::Type::Information);
    ASSERT_EQ(sink->messages().size(), 1);
    EXPECT_EQ(sink->messages().front().type, Message::Type::Information);
    EXPECT_TRUE(sink->messages().front().caption.isEmpty());
    EXPECT_EQ(sink->messages().front().buttons, Message::Buttons(Message::Button::Ok));
}

} // namespace
