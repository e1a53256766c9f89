/*
 * Tests the main shell window TFrmPrincipalRS by building it over a fake data source, showing it,
 * and checking its side bar, button captions, status panels, title, and how module screens open,
 * close and give back focus inside its MDI area. The fixture resets the application version, the
 * program folder and the module factories around each test, so a screen registered with
 * ModuleCatalog::setFactory in one test never reaches another. Tests that register a factory keep
 * a QPointer to the widget it creates; the pointer turns null once the window deletes that widget.
 * RunLock scopes stand for a file-generation run, and RecordingMessageSink collects the messages
 * the window shows during them.
 */
#include "googletest.h"

#include "TestEnvironment.h"

#include "RecordingMessageSink.h"
#include "controls/TEvFocusColor.h"
#include "shell/MainWindowData.h"
#include "shell/ModuleCatalog.h"
#include "shell/ProgramFolder.h"
#include "shell/RunLock.h"
#include "shell/TFrmFundo.h"
#include "shell/TFrmPrincipalRS.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>

namespace {

using Module = ModuleCatalog::Module;

// Stands in for the window's data source. It counts how often the window asks for the parameter
// row and for the client, and returns a client summary that a test may replace before showing the
// window.
class FakeMainWindowData : public MainWindowData
{
public:
    void ensureParameterRow() override { ++parameterRowCalls; }
    ClientSummary readClient() override
    {
        ++readClientCalls;
        return client;
    }

    int parameterRowCalls = 0;
    int readClientCalls = 0;
    // This default client fills status panels 0 and 1. ClientOfNoEntityLeavesTheFirstPanelsEmpty
    // replaces it with an empty summary.
    ClientSummary client {QStringLiteral("2019"), QStringLiteral("PREFEITURA MUNICIPAL")};
};

// Accepts itself as soon as it is shown, recording whether a background level carried it.
class SelfClosingDialog : public QDialog
{
public:
    // The int must outlive the dialog. Each test passes a local that lives until the end of its
    // body.
    explicit SelfClosingDialog(int *levelSeen)
        : m_levelSeen(levelSeen)
    { }

protected:
    void showEvent(QShowEvent *event) override
    {
        // Records the background level present at the moment of showing: 0 with no FrmFundo, 1
        // with only FrmFundo, and 2 when FrmFundo2 also exists.
        QDialog::showEvent(event);
        *m_levelSeen = FrmFundo ? (FrmFundo2 ? 2 : 1) : 0;
        // Accepting from a zero-delay timer lets the show finish first. The event loop that runs
        // the dialog then ends it without any user input.
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    int *m_levelSeen;
};

class MainWindowTest : public testing::Test
{
protected:
    // Each test gets a new, empty program folder, so the marker files written by the title tests
    // cannot change another test's title. The version set here is what status panel 3 and the
    // alternative title show.
    void SetUp() override
    {
        QApplication::setApplicationVersion(QStringLiteral("2.0.3.17"));
        ProgramFolder::setPath(TestEnvironment::newFolder() + u'/');
        // With no factories registered, each module opens its default screen unless the test
        // registers one.
        ModuleCatalog::clearFactories();
    }

    // Undoes SetUp so later tests start from the same empty catalog, default folder and empty
    // version.
    void TearDown() override
    {
        ModuleCatalog::clearFactories();
        ProgramFolder::reset();
        QApplication::setApplicationVersion(QString());
    }

    // Events are processed after show so that anything queued by showing has run before the test
    // inspects panels, title or call counts.
    std::unique_ptr<TFrmPrincipalRS> showWindow()
    {
        auto window = std::make_unique<TFrmPrincipalRS>(m_data);
        window->show();
        QCoreApplication::processEvents();
        return window;
    }

    // A missing button is reported as a non-fatal failure that names it, and null is returned. The
    // button-case test asserts on the result before using it.
    static QToolButton *button(const QWidget &window, const char *name)
    {
        auto *found = window.findChild<QToolButton *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Deferred deletes are flushed before and after processing events, because closing a screen
    // can post deleteLater and event processing can post more. Only live subwindows are then
    // listed. "<empty>" marks a subwindow whose widget is already gone.
    static QStringList openChildren(const TFrmPrincipalRS &window)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList names;
        for (QMdiSubWindow *child : window.findChild<QMdiArea *>()->subWindowList())
            names.append(child->widget() ? child->widget()->objectName()
                                         : QStringLiteral("<empty>"));
        return names;
    }

    // Kept as a fixture member so it exists before, and outlives, every window a test body
    // creates.
    FakeMainWindowData m_data;
};

// The captions are spaced out letter by letter. Index 5, "R E L A T Ó R I O S", must be the open
// group after show.
TEST_F(MainWindowTest, SideBarHasTheSixGroupsWithTheReportsOpen)
{
    const auto window = showWindow();
    const auto *groups = window->findChild<QToolBox *>(QStringLiteral("RzGroupBar1"));
    ASSERT_NE(groups, nullptr);
    const QStringList expected {QStringLiteral("S I A P C "),
                                QStringLiteral("L I C I T A C O N"),
                                QStringLiteral("R E L A C I O N A M E N T O"),
                                QStringLiteral("C O N F I G U R A Ç Ã O"),
                                QStringLiteral("C A D A S T R O"),
                                QStringLiteral("R E L A T Ó R I O S")};
    QStringList captions;
    for (int index = 0; index < groups->count(); ++index)
        captions.append(groups->itemText(index));
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(groups->currentIndex(), 5);
}

TEST_F(MainWindowTest, ButtonsCarryTheirCaptionsHintsAndTag99)
{
    struct ButtonCase
    {
        const char *name;
        QString caption;
        QString hint;
    };
    // Every listed button must carry Tag 99, the value the focus-colour component is set to skip
    // (see FocusColourIsMoneyGreenAndSkipsTag99). Only the two generation buttons have hints.
    const ButtonCase cases[] = {
            {"SpeedButton3", QStringLiteral("Gerar Arquivos"),
             QStringLiteral("Gerar Arquivos para o SIAPC")},
            {"SmGeraTXT", QStringLiteral("Gerar Arquivos"),
             QStringLiteral("Gerar Arquivos  \npara o LICITACON")},
            {"btn_unidmed", QStringLiteral(" Unid. Medida"), QString()},
            {"BtnConfigEnt", QStringLiteral("Unid. Orçam. p/ Entidades"), QString()},
            {"BtnConfigRec", QStringLiteral("Unid. Orçam. p/ Receitas"), QString()},
            {"btnOrgao", QStringLiteral("Orgãos"), QString()},
            {"SpeedButton4", QStringLiteral("Parâmetros"), QString()},
            {"SpeedButton2", QStringLiteral("Sequência Contábil"), QString()},
            {"SpeedButton1", QStringLiteral("Arq. Suplementares"), QString()},
            {"btnRelLC101", QStringLiteral("LC 101"), QString()},
            {"btnRelEnsino", QStringLiteral("Ensino"), QString()},
            {"btnRelSaude", QStringLiteral("Saúde"), QString()},
            {"btnRelOutros", QStringLiteral("Outros"), QString()},
            {"spSair", QStringLiteral("Sair"), QString()},
    };
    const auto window = showWindow();
    for (const ButtonCase &expected : cases) {
        const QToolButton *found = button(*window, expected.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text(), expected.caption) << expected.name;
        EXPECT_EQ(found->toolTip(), expected.hint) << expected.name;
        EXPECT_EQ(found->property("Tag").toInt(), 99) << expected.name;
    }
}

// Panels 0 and 1 come from the client, panel 2 stays empty, panel 3 carries the application
// version, and panel 4 holds fixed text. Showing reads the parameter row and the client exactly
// once each.
TEST_F(MainWindowTest, StatusBarAndTitleAfterShow)
{
    const auto window = showWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tribunal de Contas do Estado do Kovalia"));
    EXPECT_EQ(window->statusPanelText(0), QStringLiteral("2019"));
    EXPECT_EQ(window->statusPanelText(1), QStringLiteral("PREFEITURA MUNICIPAL"));
    EXPECT_EQ(window->statusPanelText(2), QString());
    EXPECT_EQ(window->statusPanelText(3), QStringLiteral("Versão : 2.0.3.17"));
    EXPECT_EQ(window->statusPanelText(4),
              QStringLiteral("Contabilidade - Meridia S/C Ltda. Software"));
    EXPECT_EQ(m_data.parameterRowCalls, 1);
    EXPECT_EQ(m_data.readClientCalls, 1);
    // Showing also sets the global FrmPrincipalRS to this window.
    EXPECT_EQ(FrmPrincipalRS, window.get());
}

TEST_F(MainWindowTest, FocusColourIsMoneyGreenAndSkipsTag99)
{
    const auto window = showWindow();
    const auto *focusColour = window->findChild<TEvFocusColor *>(QStringLiteral("EvFocusColor1"));
    ASSERT_NE(focusColour, nullptr);
    // The focus colour is RGB 192, 220, 192, with the font left unchanged.
    EXPECT_EQ(focusColour->color(), QColor(192, 220, 192));
    EXPECT_FALSE(focusColour->changeFont());
    EXPECT_EQ(focusColour->skipTag(), 99);
}

TEST_F(MainWindowTest, ClientOfNoEntityLeavesTheFirstPanelsEmpty)
{
    // An empty ClientSummary must leave panels 0 and 1 blank, not fail.
    m_data.client = {};
    const auto window = showWindow();
    EXPECT_EQ(window->statusPanelText(0), QString());
    EXPECT_EQ(window->statusPanelText(1), QString());
}

// The alternative title needs both files in the program folder. The dated file's modification time
// appears in the title as day/month/year, followed by the application version.
// MarkerWithoutTheDatedFileKeepsTheTitle shows that the marker alone does not change the title.
TEST_F(MainWindowTest, UpdaterFilesGiveTheAlternativeTitle)
{
    QFile marker(ProgramFolder::path() + QStringLiteral("KOVAL2016.EXE"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    QFile dated(ProgramFolder::path() + QStringLiteral("koval2019.exe"));
    ASSERT_TRUE(dated.open(QIODevice::WriteOnly));
    ASSERT_TRUE(dated.setFileTime(QDateTime(QDate(2021, 3, 4), QTime(10, 0)),
                                  QFileDevice::FileModificationTime));
    dated.close();
    const auto window = showWindow();
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("VESKA 8.0 - MODULO ZOBRIA - Atualizado dia 04/03/2021   Versão : "
                             "2.0.3.17"));
}

TEST_F(MainWindowTest, MarkerWithoutTheDatedFileKeepsTheTitle)
{
    QFile marker(ProgramFolder::path() + QStringLiteral("koval2016.exe"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    const auto window = showWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tribunal de Contas do Estado do Kovalia"));
}

// Each module click leaves exactly one screen open, the new one, and the first screen opened is
// maximized.
TEST_F(MainWindowTest, OpeningAModuleClosesTheVisibleOne)
{
    const auto window = showWindow();
    button(*window, "btnRelLC101")->click();
    EXPECT_EQ(openChildren(*window), QStringList {QStringLiteral("TFrmAnexosLC101")});
    EXPECT_TRUE(window->findChild<QMdiArea *>()->currentSubWindow()->isMaximized());
    button(*window, "SpeedButton3")->click();
    EXPECT_EQ(openChildren(*window), QStringList {QStringLiteral("TfrmGeraArquivoTXT")});
    button(*window, "SmGeraTXT")->click();
    EXPECT_EQ(openChildren(*window), QStringList {QStringLiteral("TfrmGeraArquivoTXTLicitaCon")});
}

// The factory replaces TFrmRelSaude's default screen. With a screen open, Sair closes and deletes
// only that screen and the window stays visible. SairWithoutAChildEndsTheProgram covers the case
// with no screen open.
TEST_F(MainWindowTest, RegisteredScreenIsOpenedAndFreedOnSair)
{
    QPointer<QWidget> screen;
    ModuleCatalog::setFactory(Module::TFrmRelSaude, [&screen] {
        screen = new QWidget;
        screen->setObjectName(QStringLiteral("registered"));
        return screen.data();
    });
    const auto window = showWindow();
    button(*window, "btnRelSaude")->click();
    EXPECT_EQ(openChildren(*window), QStringList {QStringLiteral("registered")});
    button(*window, "spSair")->click();
    EXPECT_EQ(openChildren(*window), QStringList());
    EXPECT_TRUE(screen.isNull());
    EXPECT_TRUE(window->isVisible());
}

// The screen closes itself through its own widget, not the subwindow. The subwindow must vanish
// too, so no "<empty>" entry is left.
TEST_F(MainWindowTest, ScreenClosingItselfLeavesNoEmptyChild)
{
    QPointer<QWidget> screen;
    ModuleCatalog::setFactory(Module::TFrmRelSaude, [&screen] {
        screen = new QWidget;
        return screen.data();
    });
    const auto window = showWindow();
    button(*window, "btnRelSaude")->click();
    screen->close();
    EXPECT_EQ(openChildren(*window), QStringList());
    EXPECT_TRUE(screen.isNull());
}

// With no screen open, Sair hides the main window.
TEST_F(MainWindowTest, SairWithoutAChildEndsTheProgram)
{
    const auto window = showWindow();
    button(*window, "spSair")->click();
    EXPECT_FALSE(window->isVisible());
}

// Esc sent to the window itself closes it. The next test shows that Esc inside a module screen
// does not.
TEST_F(MainWindowTest, EscOnTheWindowItselfClosesIt)
{
    const auto window = showWindow();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, EscInAModuleScreenLeavesTheWindowOpen)
{
    QPointer<QLineEdit> edit;
    ModuleCatalog::setFactory(Module::TFrmRelOutros, [&edit] {
        edit = new QLineEdit;
        return edit.data();
    });
    const auto window = showWindow();
    button(*window, "btnRelOutros")->click();
    ASSERT_FALSE(edit.isNull());
    // The window is activated first so that setFocus takes effect. The assertion ensures the Esc
    // really starts in the module's editor.
    window->activateWindow();
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit.data());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(edit.data(), &escape);
    EXPECT_TRUE(window->isVisible());
}

// Comparing grabs before and after Tab checks that the focus is drawn on Sair, not just set. A
// second Tab moves on to the first group title button.
TEST_F(MainWindowTest, TabMovesAVisibleFocusFromSairThroughTheGroupTitles)
{
    const auto window = showWindow();
    window->activateWindow();
    QToolButton *sair = button(*window, "spSair");
    const QImage unfocused = sair->grab().toImage();
    QTest::keyClick(window.get(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), sair);
    EXPECT_NE(sair->grab().toImage(), unfocused);
    QTest::keyClick(sair, Qt::Key_Tab);
    const auto *title = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("S I A P C "));
}

// After Sair closes the last screen while its editor has focus, the focus must return to the main
// window, not be left nowhere.
TEST_F(MainWindowTest, ClosingTheLastScreenGivesTheFocusBackToTheWindow)
{
    QPointer<QLineEdit> edit;
    ModuleCatalog::setFactory(Module::TFrmRelOutros, [&edit] {
        edit = new QLineEdit;
        return edit.data();
    });
    const auto window = showWindow();
    window->activateWindow();
    button(*window, "btnRelOutros")->click();
    edit->setFocus();
    button(*window, "spSair")->click();
    EXPECT_EQ(openChildren(*window), QStringList());
    EXPECT_EQ(QApplication::focusWidget(), window.get());
}

// A screen with a caption opens without a title bar too: it fills the area as the others do.
TEST_F(MainWindowTest, EveryScreenOpensWithoutTitleBar)
{
    // A bare QWidget has no caption. TFrmRelEnsino opens its default screen, whose subwindow title
    // is "TFrmRelEnsino". Both must be frameless, and the widget must fill the viewport exactly.
    ModuleCatalog::setFactory(Module::TFrmRelSaude, [] { return new QWidget; });
    const auto window = showWindow();
    const auto *area = window->findChild<QMdiArea *>();
    button(*window, "btnRelSaude")->click();
    EXPECT_TRUE(area->currentSubWindow()->windowFlags() & Qt::FramelessWindowHint);
    button(*window, "btnRelEnsino")->click();
    EXPECT_EQ(area->currentSubWindow()->windowTitle(), QStringLiteral("TFrmRelEnsino"));
    EXPECT_TRUE(area->currentSubWindow()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(area->currentSubWindow()->widget()->geometry(), area->viewport()->rect());
}

TEST_F(MainWindowTest, SairStaysReadableUnderTheMouse)
{
    const auto window = showWindow();
    QToolButton *sair = button(*window, "spSair");
    // Setting WA_UnderMouse directly makes the button paint its hover state without moving the
    // real pointer.
    sair->setAttribute(Qt::WA_UnderMouse);
    const QImage image = sair->grab().toImage();
    // On the middle row, the pixel at x 3 must be dark, and at least one pixel in the middle half
    // must be light. For a button 80 pixels wide, that half is x 20 to 59.
    const int middle = image.height() / 2;
    EXPECT_LT(image.pixelColor(3, middle).lightness(), 128);
    int textPixels = 0;
    for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x)
        textPixels += image.pixelColor(x, middle).lightness() > 200 ? 1 : 0;
    EXPECT_GT(textPixels, 0);
}

// During a run the clerk's side bar button, "Sair", Esc and the window's close each say why
// nothing happens; closing the running screen itself stays silent.
TEST_F(MainWindowTest, RunLockRefusesSwitchingClosingAndSairSayingWhy)
{
    // The sink exists before the window so that every message shown during the test is recorded.
    RecordingMessageSink sink;
    const auto window = showWindow();
    QTest::mouseClick(button(*window, "SpeedButton3"), Qt::LeftButton);
    QMdiSubWindow *running = window->findChild<QMdiArea *>()->currentSubWindow();
    const QString runInProgress = QStringLiteral(
            "Há uma geração de arquivos em andamento. Aguarde o seu término ou clique em "
            "\"Cancelar\" na tela da geração antes de sair do programa ou abrir outra tela.");
    {
        RunLock lock; // scope: the run
        // Four attempts are refused while the lock lives (switching screens, Sair, Esc, and
        // close()), each with one information message, hence four copies of the text.
        // running->close() on the running screen adds none.
        QTest::mouseClick(button(*window, "btnRelEnsino"), Qt::LeftButton);
        QTest::mouseClick(button(*window, "spSair"), Qt::LeftButton);
        running->close();
        // Focus is put on the window itself so that Esc reaches the window, as in
        // EscOnTheWindowItselfClosesIt.
        window->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        EXPECT_FALSE(window->close());
        EXPECT_EQ(openChildren(*window), QStringList {QStringLiteral("TfrmGeraArquivoTXT")});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(sink.texts(), QStringList(4, runInProgress));
        for (const Message &message : sink.messages())
            EXPECT_EQ(message.type, Message::Type::Information);
    }
    // Once the lock has gone, switching works and adds no message, so the count stays at four.
    QTest::mouseClick(button(*window, "btnRelEnsino"), Qt::LeftButton);
    EXPECT_EQ(openChildren(*window), QStringList {QStringLiteral("TFrmRelEnsino")});
    EXPECT_EQ(sink.messages().size(), 4);
}

// A signal asks the run to stop and closes the windows: the window stays until the run has
// ended, with no message in the way.
TEST_F(MainWindowTest, ClosingOnASignalDuringARunSaysNothing)
{
    RecordingMessageSink sink;
    const auto window = showWindow();
    int stopsAsked = 0;
    {
        RunLock lock([&stopsAsked] { ++stopsAsked; }); // scope: the run
        // requestStop calls the stop callback given to the lock. A close during a run asked to
        // stop is refused without a message.
        RunLock::requestStop();
        EXPECT_FALSE(window->close());
    }
    // The callback runs exactly once.
    EXPECT_EQ(stopsAsked, 1);
    EXPECT_EQ(sink.texts(), QStringList());
    {
        RunLock lock; // scope: the next run, not stopped
        // A run that was not asked to stop refuses the close with one message, which is the single
        // message counted below.
        EXPECT_FALSE(window->close());
    }
    EXPECT_EQ(sink.messages().size(), 1);
    // With no lock alive, closing succeeds.
    EXPECT_TRUE(window->close());
}

// A screen that will not close (an export running) keeps the program open; the others it
// closes through their own close.
TEST_F(MainWindowTest, ClosingTheWindowClosesEachScreenAndStopsAtOneThatRefuses)
{
    // Rejects its close event while refuse is true.
    class RefusingScreen : public QWidget
    {
    public:
        bool refuse = true;

    protected:
        void closeEvent(QCloseEvent *event) override { event->setAccepted(!refuse); }
    };
    QPointer<RefusingScreen> screen;
    ModuleCatalog::setFactory(Module::TFrmRelSaude, [&screen] {
        screen = new RefusingScreen;
        screen->setObjectName(QStringLiteral("refusing"));
        return screen.data();
    });
    const auto window = showWindow();
    button(*window, "btnRelSaude")->click();

    // The window's close fails while a screen refuses, and that screen stays open.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(openChildren(*window), QStringList {QStringLiteral("refusing")});

    // Once the screen accepts, the window's close closes and deletes it, then hides the window.
    screen->refuse = false;
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(openChildren(*window), QStringList());
    EXPECT_TRUE(screen.isNull());
}

TEST_F(MainWindowTest, RunLockRefusesDialogModules)
{
    int opened = 0;
    ModuleCatalog::setFactory(Module::TFrmParametros, [&opened] {
        ++opened;
        return new QDialog;
    });
    const auto window = showWindow();
    // Declared after the window, the lock is released before the window is destroyed. Under the
    // lock, the dialog module's factory is never called, so opened stays 0.
    RunLock lock;
    button(*window, "SpeedButton4")->click();
    EXPECT_EQ(opened, 0);
}

// The unit-of-measure dialog is shown while exactly one background level exists. After it accepts,
// the dialog is deleted and FrmFundo is reset to null.
TEST_F(MainWindowTest, MappingScreenOpensOverTheFirstBackgroundLevel)
{
    int levelSeen = -1;
    QPointer<QDialog> screen;
    ModuleCatalog::setFactory(Module::TFrmCadastroMaterial, [&] {
        screen = new SelfClosingDialog(&levelSeen);
        return screen.data();
    });
    const auto window = showWindow();
    button(*window, "btn_unidmed")->click();
    EXPECT_EQ(levelSeen, 1);
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(FrmFundo, nullptr);
}

// The accounting-sequence dialog is shown with no background level at all.
TEST_F(MainWindowTest, ConfigurationScreenOpensAsAPlainDialog)
{
    int levelSeen = -1;
    QPointer<QDialog> screen;
    ModuleCatalog::setFactory(Module::TFrmNumContabil, [&] {
        screen = new SelfClosingDialog(&levelSeen);
        return screen.data();
    });
    const auto window = showWindow();
    button(*window, "SpeedButton2")->click();
    EXPECT_EQ(levelSeen, 0);
    EXPECT_TRUE(screen.isNull());
}

} // namespace
