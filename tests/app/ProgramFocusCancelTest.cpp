#include "ProgramProcess.h"
#include "RunFiles.h"
#include "ServedProgramTest.h"
#include "TestEnvironment.h"
#include "VirtualDesktop.h"
#include "googletest.h"

#include "platform/ui/LongAction.h"

#include <QFile>
#include <QScopeGuard>

#include <csignal>
#include <cstdio>

namespace {

// What the clerk sees of a stop comes within a second of the click.
constexpr qint64 stopMilliseconds = 1000;
// How long a program is watched for a further box once it has told its stop.
constexpr int quietMilliseconds = 2500;
// The other program's window: small, in the corner of the screen farthest from the click.
constexpr int otherWindowWidth = 300;
constexpr int otherWindowHeight = 120;
constexpr int otherWindowMargin = 20;

void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// "<word> <number> <number>..." as its numbers.
QList<qint64> numbersOf(const QByteArray &line)
{
    QList<qint64> numbers;
    const QList<QByteArray> words = line.split(' ');
    for (qsizetype word = 1; word < words.size(); ++word)
        numbers.append(words[word].toLongLong());
    return numbers;
}

// The place of the other program's window: the corner of the screen across from the point.
QStringList otherWindowGeometry(QPoint awayFrom)
{
    const int x = awayFrom.x() < VirtualDesktop::width / 2
                          ? VirtualDesktop::width - otherWindowWidth - otherWindowMargin
                          : otherWindowMargin;
    const int y = awayFrom.y() < VirtualDesktop::height / 2
                          ? VirtualDesktop::height - otherWindowHeight - otherWindowMargin
                          : otherWindowMargin;
    return {QString::number(x), QString::number(y), QString::number(otherWindowWidth),
            QString::number(otherWindowHeight)};
}

// The runs whose screen has a "Cancelar".
struct RunCase
{
    const char *name;
    LongAction::Kind kind;
};

const RunCase runCases[] = {{"Pad", LongAction::PadRun}, {"Licitacon", LongAction::LicitaconRun}};

// The program on a desktop with a window manager, as the clerk has it, its run mid-way on a
// statement the server has not answered yet; another program's window takes the focus, and the
// clerk clicks the run's "Cancelar" with the mouse.
class CancelAfterAnotherWindowTookTheFocusTest : public ServedProgramTest,
                                                 public testing::WithParamInterface<RunCase>
{
protected:
    void SetUp() override
    {
        const QStringList absent = VirtualDesktop::missing();
        if (!absent.isEmpty())
            GTEST_SKIP() << "no desktop to click on: " << absent.join(u", ").toStdString()
                         << " not installed (scripts/setup.sh installs them)";
        ServedProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString reason
                = desktop.start(TestEnvironment::newFolder() + QStringLiteral("/openbox"));
        ASSERT_TRUE(reason.isEmpty()) << reason.toStdString();
    }

    VirtualDesktop desktop;
};

// The click reaches the button although another program had the focus: the run ends within a
// second as a cancelled run, in one box, and begins no file after the click. The file in
// progress at the click may still be put in place, whole, as a stop between files allows.
TEST_P(CancelAfterAnotherWindowTookTheFocusTest, TheRunEndsAtOnceBeginningNoFurtherFile)
{
    const QString run = LongAction::name(GetParam().kind);
    const QString folder = TestEnvironment::newFolder();
    ProgramProcess program(QStringLiteral(ZOBRIA_SCREEN_HARNESS),
                           {workstation, QStringLiteral("foco"), run, folder},
                           desktop.environment());
    ASSERT_TRUE(program.waitForLine("pronto")) << "not prepared within a minute\n"
                                               << program.said().toStdString();
    const auto thawed = qScopeGuard([this] { server.thaw(); });
    ASSERT_NO_FATAL_FAILURE(touch(folder + QStringLiteral("/iniciar")));
    const QList<qint64> button = numbersOf(program.waitForLineStartingWith("botao "));
    ASSERT_EQ(button.size(), 2) << program.said().toStdString();
    const QPoint cancelar {int(button[0]), int(button[1])};
    hangOnceAFileIsInPlace(folder);
    ASSERT_FALSE(runFiles(folder).isEmpty()) << "no file within a minute\n"
                                             << program.said().toStdString();

    ProgramProcess other(QStringLiteral(ZOBRIA_FOCUS_TAKING_WINDOW), otherWindowGeometry(cancelar),
                         desktop.environment());
    ASSERT_TRUE(other.waitForLine("focado")) << other.said().toStdString();
    ASSERT_EQ(desktop.activeWindowProcess(), other.pid()) << "the other window has no focus";

    desktop.click(cancelar);
    const QByteArray clicked = program.waitForLineStartingWith("clicado ", startMilliseconds);
    server.thaw();
    ASSERT_FALSE(clicked.isNull()) << "the click did not reach Cancelar\n"
                                   << program.said().toStdString();
    const QList<QByteArray> clickedWords = clicked.split(' ');
    const qint64 clickedAt = clickedWords.value(1).toLongLong();
    const QStringList filesAtTheClick
            = QString::fromUtf8(clickedWords.value(2)).split(u',', Qt::SkipEmptyParts);

    const QByteArray told = program.waitForLineStartingWith("caixa ", quietMilliseconds);
    ASSERT_FALSE(told.isNull()) << "no box after the click\n" << program.said().toStdString();
    const qint64 toldAt = told.split(' ').value(1).toLongLong();
    std::printf("%s: stop told %lld ms after the click\n", qPrintable(run),
                static_cast<long long>(toldAt - clickedAt));
    EXPECT_LT(toldAt - clickedAt, stopMilliseconds) << told.toStdString();
    EXPECT_TRUE(told.contains("|Operação Cancelada pelo Usuário!")) << told.toStdString();
    EXPECT_TRUE(program.waitForLineStartingWith("caixa ", quietMilliseconds).isNull())
            << "a further box\n"
            << program.said().toStdString();
    const QStringList filesAtTheEnd = runFiles(folder);
    for (const QString &file : filesAtTheClick)
        EXPECT_TRUE(filesAtTheEnd.contains(file)) << qPrintable(file) << " gone after the click";
    EXPECT_LE(filesAtTheEnd.size(), filesAtTheClick.size() + 1)
            << "a file begun after the click: " << filesAtTheEnd.join(u',').toStdString();
    if (program.running()) {
        EXPECT_GE(program.signalAndWait(SIGTERM), 0);
        EXPECT_EQ(program.exitCode(), 128 + SIGTERM) << program.said().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, CancelAfterAnotherWindowTookTheFocusTest,
                         testing::ValuesIn(runCases),
                         [](const testing::TestParamInfo<RunCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
