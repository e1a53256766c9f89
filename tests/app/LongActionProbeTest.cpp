#include "PrivateFirebirdServer.h"
#include "ProgramProcess.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "OneMonthSample.h"

#include "platform/ui/LongAction.h"
#include "shell/DatabaseCredentials.h"

#include <QFile>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

// The longest a window may go without handling its events while a long action runs. The
// sanitizers make every instruction of the program slower, the window's own work between two
// rounds of events (laying a screen or a preview out) too: a sanitized build is allowed twice
// that.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 longestGapAllowed = 2 * 250;
#else
constexpr qint64 longestGapAllowed = 250;
#endif
// How long the server gives no answer once the action's button is pressed.
constexpr int silentMilliseconds = 1500;
// How long a program that ends with its action takes to be gone.
constexpr int endAfterActionMilliseconds = 5000;

// The sample municipality served by a server of the test's own to a workstation in the sample's
// folder, where the program sits.
class LongActionProbeTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":detect_leaks=0");
        server = std::make_unique<PrivateFirebirdServer>(TestEnvironment::newFolder(),
                                                         DatabaseCredentials::user(),
                                                         DatabaseCredentials::password());
        ASSERT_TRUE(server->start()) << server->errorString().toStdString();
        sample = buildOneMonthSample(programFolder);
        ASSERT_TRUE(sample->placeProgram(QStringLiteral(ZOBRIA_PROGRAM)));
        ASSERT_TRUE(server->grantAccess(sample->dataFolder()));
        ASSERT_TRUE(server->writeWorkstation(programFolder, sample->dataFolder(),
                                             QStringLiteral("2019")));
    }
    static void TearDownTestSuite()
    {
        sample.reset();
        server.reset();
    }

    static inline QString programFolder;
    static inline std::unique_ptr<SampleMunicipality> sample;
    static inline std::unique_ptr<PrivateFirebirdServer> server;
};

// Each long action the program lists, started from its screen as a user starts it, pressed
// while the server gives no answer for a second and a half, as a statement that takes seconds:
// the harness presses the control the screen binds to the action (found by its binding, so an
// action no control is bound to fails here), the press goes through the program's long-action
// runner, an action on the database meets the silence, the window keeps handling its events
// all the while (the harness measures the longest time it went without), the action runs on past
// the silence to its end, and the program ends by its normal path: on its own after an action
// that ends it, on SIGTERM otherwise.
TEST_F(LongActionProbeTest, TheWindowHandlesItsEventsThroughEveryLongAction)
{
    for (int kind = 0; kind < LongAction::KindCount; ++kind) {
        const QString action = LongAction::name(LongAction::Kind(kind));
        SCOPED_TRACE(action.toStdString());
        const QString folder = TestEnvironment::newFolder();
        ProgramProcess program(QStringLiteral(ZOBRIA_SCREEN_HARNESS),
                               {programFolder, QStringLiteral("acao"), action, folder});
        ASSERT_TRUE(program.waitForLine("pronto")) << "not prepared within a minute\n"
                                                   << program.said().toStdString();
        server->freeze();
        QFile start(folder + QStringLiteral("/iniciar"));
        EXPECT_TRUE(start.open(QIODevice::WriteOnly));
        start.close();
        QThread::msleep(silentMilliseconds);
        server->thaw();
        const QList<QByteArray> end = program.waitForLineStartingWith("fim ").split(' ');
        ASSERT_EQ(end.size(), 5) << "the action did not end within a minute (exit "
                                 << program.exitCode() << ")\n"
                                 << program.said().toStdString();
        const qint64 longestGap = end[1].toLongLong();
        const qint64 duration = end[2].toLongLong();
        std::printf("%s: longest gap %lld ms, ended %lld ms into the action's %lld ms\n",
                    qPrintable(action), static_cast<long long>(longestGap),
                    static_cast<long long>(end[3].toLongLong()), static_cast<long long>(duration));
        if (LongAction::usesDatabase(LongAction::Kind(kind))) {
            EXPECT_GE(duration, silentMilliseconds - 300) << "the action did not meet the silence";
        }
        EXPECT_EQ(end[4], "1") << "the control did not start the action through its runner";
        EXPECT_LT(longestGap, longestGapAllowed);
        // An action that ends the program on success (a PAD run) ends it as "Sair" does.
        const bool endsTheProgram = program.waitForEnd(endAfterActionMilliseconds);
        if (!endsTheProgram) {
            EXPECT_GE(program.signalAndWait(SIGTERM), 0);
            EXPECT_EQ(program.exitCode(), 128 + SIGTERM) << program.said().toStdString();
        } else {
            EXPECT_EQ(program.exitCode(), 0) << program.said().toStdString();
        }
    }
}

} // namespace
