#include "HeldRows.h"
#include "PrivateFirebirdServer.h"
#include "ShortLockWait.h"
#include "StartFixture.h"
#include "TestEnvironment.h"
#include "WaitFormText.h"

#include "shell/AccountingDatabase.h"
#include "shell/DatabaseCredentials.h"
#include "shell/KovalParamIni.h"
#include "shell/TFrmNumContabil.h"
#include "shell/Tdm.h"

#include "platform/db/Query.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>

namespace {

using Journal = std::map<QString, int>;

// When the server goes, seen from the renumbering screen.
enum class Moment {
    // The clerk leaves the entity's field: its name is looked up.
    EntityLookup,
    // The renumbering waits on a line a colleague holds, halfway through the month.
    RenumberingMidway
};

struct LossCase
{
    const char *name;
    Moment moment;

    friend void PrintTo(const LossCase &loss, std::ostream *os) { *os << loss.name; }
};

// The renumbering screen of a workstation whose year database (the journal of
// control_numbers.sql) is on a private server, which ends as a crash ends it while the screen
// talks to it.
class ServerLossScreenTest : public StartFixture, public testing::WithParamInterface<LossCase>
{
protected:
    static void SetUpTestSuite()
    {
        server = std::make_unique<PrivateFirebirdServer>(TestEnvironment::newFolder(),
                                                         DatabaseCredentials::user(),
                                                         DatabaseCredentials::password());
        server->start();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        if (!server->isRunning()) {
            ASSERT_TRUE(server->startAgain()) << server->errorString().toStdString();
        }
        StartFixture::SetUp();
        installation->setIniValue("Servidor", server->address());
        installation->setIniValue("SO_Servidor", "LINUX");
        installation->setIniValue("Diretorio_Servidor", installation->dataFolder());
        installation->createYearDatabase("2019", {"basic.sql", "control_numbers.sql"});
        ASSERT_TRUE(server->grantAccess(installation->dataFolder()));
        database = server->address() + u':' + installation->dataFolder()
                   + QStringLiteral("ARQ2019/VESKA2019.FDB");
        // As the start's schema gate leaves it: attached.
        dm->Conexao.open();
        screen = std::make_unique<TFrmNumContabil>();
        screen->show();
        // By entity, which shows the entity's box.
        child<QComboBox>("cbSeqPadPor")->setCurrentIndex(0);
        before = journal();
    }

    void TearDown() override
    {
        screen.reset();
        StartFixture::TearDown();
    }

    Journal journal() const
    {
        Connection connection(AccountingDatabase::parameters(database));
        Query query(connection, QStringLiteral("SELECT BALCO, SEQ_SAGRES FROM CONDIA_TCE"));
        query.execute();
        Journal lines;
        while (query.next())
            lines[query.value(0).toString()] = query.value(1).toInt();
        return lines;
    }

    template<typename T>
    T *child(const char *name) const
    {
        return screen->findChild<T *>(QString::fromLatin1(name));
    }

    void typeEntityAndLeaveIt()
    {
        QLineEdit *entity = child<QLineEdit>("edEmpresa");
        entity->setFocus();
        QTest::keyClicks(entity, QStringLiteral("1"));
        server->kill();
        QTest::keyClick(entity, Qt::Key_Tab);
    }

    // A colleague holds the month's line L4; the server goes once the renumbering waits on it.
    void renumberUntilTheServerGoes()
    {
        const ShortLockWait shortWait(KovalParamIni::path(), 30);
        child<QComboBox>("ComboMes")->setCurrentIndex(0);
        child<QLineEdit>("edEmpresa")->setText(QStringLiteral("1"));
        const ConnectionParameters colleague = AccountingDatabase::parameters(database);
        HeldRows holder(colleague, QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = "
                                                  "SEQ_SAGRES WHERE BALCO = 'L4'"));
        const WaitingWriteWatch watch(colleague, QStringLiteral("CONDIA_TCE"));
        const WaitFormText duringTheWait(watch, [] { server->kill(); });
        QTest::mouseClick(child<QPushButton>("BtnOk"), Qt::LeftButton);
        EXPECT_FALSE(duringTheWait.text().isEmpty()) << "the renumbering never waited";
    }

    static inline std::unique_ptr<PrivateFirebirdServer> server;
    QString database;
    Journal before;
    std::unique_ptr<TFrmNumContabil> screen;
};

// The first message says, in Portuguese, that the network or the server is the cause and that
// nothing of the interrupted operation was stored; after its label stands the engine's text
// alone. Back on the server, the month's numbers are as they were, and the screen takes
// "Confirmar" and "Cancelar" again.
TEST_P(ServerLossScreenTest, TheLossIsToldInPortugueseAndNothingIsStored)
{
    if (GetParam().moment == Moment::EntityLookup)
        typeEntityAndLeaveIt();
    else
        renumberUntilTheServerGoes();

    const QStringList messages = shown();
    ASSERT_FALSE(messages.isEmpty());
    const QString first = messages.front();
    const std::string said = messages.join(u'\n').toStdString();
    EXPECT_TRUE(first.startsWith("Atenção|A conexão com o servidor de banco de dados foi perdida: "
                                 "verifique a rede e se o servidor está ligado (o arquivo da "
                                 "base não é a causa).\rA operação em andamento não foi "
                                 "concluída e nada dela foi gravado"))
            << said;
    const qsizetype label = first.indexOf(u"\r\rMensagem do banco de dados: ");
    ASSERT_GE(label, 0) << said;
    const QString engineText = first.mid(label + 30);
    EXPECT_TRUE(engineText.contains(u"connection", Qt::CaseInsensitive)) << said;
    for (const char16_t *programWords : {u"gravad", u"conexão", u"servidor", u"Mensagem"})
        EXPECT_FALSE(engineText.contains(QStringView(programWords))) << said;

    ASSERT_TRUE(server->startAgain()) << server->errorString().toStdString();
    EXPECT_EQ(journal(), before);
    EXPECT_TRUE(child<QPushButton>("BtnOk")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("BtnCancel")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Moments, ServerLossScreenTest,
                         testing::Values(LossCase {"EntityLookup", Moment::EntityLookup},
                                         LossCase {"RenumberingMidway", Moment::RenumberingMidway}),
                         [](const testing::TestParamInfo<LossCase> &info) {
                             return info.param.name;
                         });

} // namespace
