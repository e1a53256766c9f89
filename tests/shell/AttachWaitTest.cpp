#include "AttachWaitShown.h"
#include "SilentServer.h"
#include "StartFixture.h"
#include "WaitBound.h"

#include "shell/TfrmAguardeVista.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// How the user ends the wait.
enum class Gesture { CancelarClicked, EscPressed };

struct GiveUpCase
{
    const char *name;
    Gesture gesture;

    friend void PrintTo(const GiveUpCase &giveUp, std::ostream *os) { *os << giveUp.name; }
};

// The start on a workstation whose VESKA.INI names a server that takes the connection and never
// answers: the attach shows what it waits for, and the user gives it up.
class AttachWaitTest : public StartFixture, public testing::WithParamInterface<GiveUpCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(silent.isListening());
        StartFixture::SetUp();
        installation->setIniValue("Servidor", QString::fromLatin1(silent.address()));
        installation->setIniValue("SO_Servidor", "LINUX");
        installation->setIniValue("Caminho_Base_Dados", "/dados/prefeitura/");
    }

    // Acts on the wait once it shows, and notes what it said and when the user acted.
    void giveUpOnceShown(Gesture gesture)
    {
        auto *poll = new QTimer(&timers);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, gesture] {
            TfrmAguardeVista *form = attachWaitShown();
            if (!form)
                return;
            poll->stop();
            waitText = form->Lmens1()->text();
            sinceGiveUp.start();
            if (gesture == Gesture::CancelarClicked)
                QTest::mouseClick(form->findChild<QPushButton *>("btnCancelar"), Qt::LeftButton);
            else
                QTest::keyClick(form, Qt::Key_Escape);
        });
        poll->start(20);
    }

    SilentServer silent;
    QString waitText;
    QElapsedTimer sinceGiveUp;
};

TEST_P(AttachWaitTest, TheWaitNamesServerAndDatabaseAndGivingUpEndsTheStartAtOnce)
{
    giveUpOnceShown(GetParam().gesture);
    QElapsedTimer startClock;
    startClock.start();
    const int status = start->run([] { ADD_FAILURE() << "the main window was created"; });
    ASSERT_TRUE(sinceGiveUp.isValid())
            << "the wait never showed; the start ended after " << startClock.elapsed() << " ms";
    EXPECT_LT(sinceGiveUp.elapsed(), 2000);
    const QString database = QString::fromLatin1(silent.address())
                             + QStringLiteral(":/dados/prefeitura/ARQ2019/VESKA2019.FDB");
    EXPECT_EQ(waitText, "Aguardando o servidor de banco de dados "
                                + QString::fromLatin1(silent.address())
                                + " abrir a base /dados/prefeitura/ARQ2019/VESKA2019.FDB");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(shown(), QStringList {"Atenção|A conexão com o servidor de banco de dados foi "
                                    "abandonada (Cancelar) antes que ele respondesse: a base "
                                    + database
                                    + " não foi aberta e nada foi lido nem gravado.\rVerifique a "
                                      "rede e se o servidor está ligado e aceita conexões."});
    EXPECT_EQ(attachWaitShown(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Gestures, AttachWaitTest,
                         testing::Values(GiveUpCase {"CancelarClicked", Gesture::CancelarClicked},
                                         GiveUpCase {"EscPressed", Gesture::EscPressed}),
                         [](const testing::TestParamInfo<GiveUpCase> &info) {
                             return info.param.name;
                         });

} // namespace
