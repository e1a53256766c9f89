/*
 * Opens the program's windows, screens and dialogs on a real display and checks that their
 * captions, controls and sample data show whole, saving a picture of each for a person to look at.
 * The tests follow one order: show or change a window, let the event loop run with settle, check
 * it, then save the picture. The LookTest fixture builds the main window from mainWindowData at
 * the size it was drawn for, and openPadScreen reaches the PAD screen through its side-bar button.
 * TearDown destroys the main window before the fixture's own teardown runs.
 */
#include "googletest.h"

#include "ControlReach.h"
#include "DataModuleMainWindowData.h"
#include "DuringTheWait.h"
#include "FixtureInstallation.h"
#include "HeldRows.h"
#include "ProgramFixture.h"
#include "ProgramScreens.h"
#include "ProgramStart.h"
#include "RecordingMessageSink.h"
#include "ShortLockWait.h"
#include "TestEnvironment.h"
#include "TextFit.h"
#include "WaitBound.h"

#include "licitacon/LicitaconErrorLog.h"
#include "licitacon/TFrmSelecaoLicit.h"
#include "licitacon/TdmLicitacon.h"
#include "licitacon/TfrmGeraArquivoTXTLicitaCon.h"
#include "pad/PadErrorLog.h"
#include "pad/PadFileItems.h"
#include "pad/screens/PadErrorLogDialog.h"
#include "pad/screens/TFrmBVMOVANT.h"
#include "pad/screens/TFrmCadastro.h"
#include "pad/screens/TFrmParametros.h"
#include "pad/screens/TFrmpesqFor.h"
#include "pad/screens/TfrmGeraArquivoTXT.h"
#include "reports/screens/AnexoDialogsLC101.h"
#include "reports/screens/AnexoFiltro.h"
#include "reports/screens/TFrmAnexo4.h"
#include "reports/screens/TFrmRelEnsino.h"
#include "reports/screens/TFrmRelSaude.h"
#include "shell/AccountingDatabase.h"
#include "shell/FirebirdClientLibrary.h"
#include "shell/HeldRowWait.h"
#include "shell/KovalParamIni.h"
#include "shell/ModuleCatalog.h"
#include "shell/ProgramAppearance.h"
#include "shell/ProgramFolder.h"
#include "shell/TFLocalizaEmpGrupo.h"
#include "shell/TFrmCadastroMaterial.h"
#include "shell/TFrmNumContabil.h"
#include "shell/TFrmPesquisaEmpresa.h"
#include "shell/TFrmPrincipalRS.h"
#include "shell/TFrmRelacionaEntUniOrcam.h"
#include "shell/TFrmRelacionaRecUniOrcam.h"
#include "shell/TFrmRelacionaUniOrcam.h"
#include "shell/Tdm.h"
#include "shell/TfrmAguardeVista.h"

#include "controls/TEvDateEdit.h"
#include "controls/TEvGauge.h"
#include "controls/TEvNumEdit.h"
#include "controls/TFrmDateEdCal.h"
#include "controls/TFrmNumEdCalc.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/TablePipeline.h"
#include "platform/ui/MessageBoxSink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

using testing::IsEmpty;

// Saves what the window shows into the build folder, for a person to look at.
void savePicture(QWidget &window, const QString &name)
{
    // mkpath creates the folder and any missing parents, and it also succeeds when the folder
    // already exists. Without it the save below has nowhere to write.
    QDir().mkpath(QStringLiteral(ZOBRIA_PICTURES_DIR));
    // grab paints the widget and its children as they currently stand. For example, the name
    // "main_window" becomes "main_window.png" in the pictures folder, and a later picture with the
    // same name replaces it.
    window.grab().save(QStringLiteral(ZOBRIA_PICTURES_DIR "/%1.png").arg(name));
}

// Lets the layouts and the queued work of the windows run, as the event loop would before the
// user looks.
void settle()
{
    // The work can come in a chain: a layout request can lead to a resize, which can queue more
    // events. One pass may leave some of it pending, so the loop runs a fixed three rounds rather
    // than waiting until nothing is left.
    for (int round = 0; round < 3; ++round) {
        // Queued events such as layout requests are delivered first. processEvents then handles
        // what the window system and timers have pending.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A path and a name as the clerk has them in edits and combo boxes: underscores, descenders and
// the accents of capitals.
const QString userData = QStringLiteral("C:/PAD_ANT/BALANCETES/BAL_VER_02.TXT gjpqy ÁÇÊ");

// A display of 1024x768, the smallest the program is used on.
const QSize smallDisplay(1024, 768);

// What the clerk cannot read or reach: a control out of reach, a caption cut, or the user's
// data cut in height in an edit or a combo box. A tab bar narrower than its tabs scrolls them
// with its buttons.
QStringList faultsOf(QWidget &window)
{
    // The three kinds of fault are joined into one list. Each element names one fault, and the
    // expectation prints them all when it fails.
    QStringList faults = ControlReach::outOfReach(window);
    QStringList cut = TextFit::cutTexts(window);
    // The tab bar a QTabWidget creates carries the object name qt_tabwidget_tabbar. Its cut tabs
    // are dropped here because the bar can scroll them into view.
    cut.removeIf([](const QString &text) { return text.startsWith(u"qt_tabwidget_tabbar"); });
    faults += cut;
    // userData holds underscores, descenders and accented capitals, so edits and combo boxes too
    // short for them are reported.
    faults += TextFit::cutSampleHeights(window, userData);
    return faults;
}

// For example, QSize(1024, 768) gives "1024x768". The result is used in picture names and in
// failure messages.
QString sizeName(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The window settles before the check so that its layouts are final. The picture is saved even
// after a failed expectation, so a cut caption can be seen in it.
void expectEveryCaptionWhole(QWidget &window, const QString &pictureName)
{
    settle();
    EXPECT_THAT(TextFit::cutTexts(window), IsEmpty()) << pictureName.toStdString();
    savePicture(window, pictureName);
}

// Checks what the program sets up at start: the font, Qt's Portuguese button texts and a window
// icon. If Tahoma is missing, the ASSERT stops the test and names the package that provides it.
TEST(ProgramAppearanceTest, FormsUseTahomaEightAndQtSpeaksPortuguese)
{
    ASSERT_TRUE(ProgramAppearance::hasTahoma()) << "package fonts-wine";
    // QFontInfo reports the font that was actually resolved, not the one asked for. A missing
    // Tahoma that was replaced by another family therefore fails the family check.
    const QFontInfo font(QApplication::font());
    EXPECT_EQ(font.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(font.pointSize(), 8);
    // Standard buttons take their texts from Qt's loaded translation. "&Sim" keeps the ampersand
    // that marks the mnemonic.
    const QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                   | QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sim"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

// The folder dialog of the PAD and LicitaCon screens: its folders typed "Pasta" and their dates
// in the Brazilian form, as the program sets Qt up at start.
TEST(ProgramAppearanceTest, FolderDialogNamesFoldersInPortugueseWithBrazilianDates)
{
    const QString root = TestEnvironment::newFolder();
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("PAD 2019")));
    QFileDialog dialog(nullptr, QString(), root);
    // Without this option a native dialog could be used, which has no QFileSystemModel child, and
    // the findChild below would return null.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(640, 400);
    dialog.show();
    // The ASSERT stops the test before a null model would be used.
    auto *model = dialog.findChild<QFileSystemModel *>();
    ASSERT_NE(model, nullptr);
    QModelIndex folder;
    // Reads one column of the folder's row through the index at the same row and parent. In
    // QFileSystemModel, column 2 is the type and column 3 is the date modified.
    const auto column = [&](int section) {
        return model->index(folder.row(), section, folder.parent()).data().toString();
    };
    // QFileSystemModel fills itself in the background, so the folder's index and date appear some
    // time after show. qWaitFor keeps processing events and re-runs the lambda until it returns
    // true or WaitBound::milliseconds runs out.
    ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                folder = model->index(root + QStringLiteral("/PAD 2019"));
                return folder.isValid() && !column(3).isEmpty();
            },
            WaitBound::milliseconds))
            << "the folder dialog never listed the PAD 2019 folder's date";
    EXPECT_EQ(column(2), QStringLiteral("Pasta"));
    // The pattern is anchored and wants day/month/year, with two digits for day and month and four
    // for the year, then hours and minutes. A date with seconds or with a two-digit year fails.
    const QRegularExpression brazilianDate(QStringLiteral(R"(^\d{2}/\d{2}/\d{4} \d{2}:\d{2}$)"));
    EXPECT_TRUE(brazilianDate.match(column(3)).hasMatch()) << column(3).toStdString();
    settle();
    savePicture(dialog, QStringLiteral("folder_dialog"));
}

// A message with the standard caption of its type, in Portuguese, and its buttons.
TEST(ProgramAppearanceTest, MessageBoxSpeaksPortuguese)
{
    // Only the type and the text are set, so the title checked below comes from the type alone.
    Message message;
    message.type = Message::Type::Information;
    message.text = QStringLiteral("Arquivos auxiliares carregados com sucesso!");
    // The box is owned by the unique_ptr. close only hides it, and it is freed when the pointer
    // goes out of scope.
    const std::unique_ptr<QMessageBox> box = MessageBoxSink::build(message);
    box->show();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Informação"));
    settle();
    savePicture(*box, QStringLiteral("message_box"));
    box->close();
}

// The program's start on the sample year, and the main window at the size it was drawn for.
class LookTest : public ProgramFixture
{
protected:
    void TearDown() override
    {
        // The window and the screens inside it are destroyed before ProgramFixture tears down what
        // it set up.
        mainWindow.reset();
        ProgramFixture::TearDown();
    }

    TFrmPrincipalRS &showMainWindow()
    {
        // Each call builds a fresh main window. Assigning it destroys the previous one, if there
        // was one.
        mainWindow = std::make_unique<TFrmPrincipalRS>(mainWindowData);
        // The size is read before show, so it is the size the form was drawn with. Clearing the
        // window state stops a maximized state from overriding it, and the resize after show
        // restores that size if showing changed it.
        const QSize designed = mainWindow->size();
        mainWindow->setWindowState(Qt::WindowNoState);
        mainWindow->show();
        mainWindow->resize(designed);
        settle();
        return *mainWindow;
    }

    TfrmGeraArquivoTXT &openPadScreen()
    {
        // The click opens the PAD screen inside the main window. settle lets the screen be created
        // and laid out before the search for it.
        showMainWindow().findChild<QToolButton *>(QStringLiteral("SpeedButton3"))->click();
        settle();
        auto *screen = mainWindow->findChild<TfrmGeraArquivoTXT *>();
        // ASSERT_* works only in functions that return void, so this check is an EXPECT.
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    // Declared before mainWindow, so it is destroyed after mainWindow and outlives the window
    // built from it.
    DataModuleMainWindowData mainWindowData;
    std::unique_ptr<TFrmPrincipalRS> mainWindow;
};

TEST_F(LookTest, MainWindowShowsEveryGroupWholeWithoutScrollingSideways)
{
    TFrmPrincipalRS &window = showMainWindow();
    // 1024x700 is the drawn size that showMainWindow restores.
    EXPECT_EQ(window.size(), QSize(1024, 700));
    expectEveryCaptionWhole(window, QStringLiteral("main_window"));
    // Only the current page of the side bar shows its controls, so each group is made current in
    // turn before its captions are checked.
    auto *groups = window.findChild<QToolBox *>(QStringLiteral("RzGroupBar1"));
    for (int group = 0; group < groups->count(); ++group) {
        groups->setCurrentIndex(group);
        settle();
        EXPECT_THAT(TextFit::cutTexts(window), IsEmpty()) << groups->itemText(group).toStdString();
        // Only the scroll area of the current group is visible. A visible horizontal scroll bar
        // means the group is wider than the side bar.
        for (const QScrollArea *page : groups->findChildren<QScrollArea *>()) {
            if (page->isVisible()) {
                EXPECT_FALSE(page->horizontalScrollBar()->isVisible());
            }
        }
    }
    // The third group is made current again for its own picture, after the loop has moved past it.
    groups->setCurrentIndex(2);
    expectEveryCaptionWhole(window, QStringLiteral("main_window_relacionamento"));
}

// Each screen the side bar opens in the main window, at the size of a small display and at the
// smallest size the main window then allows: the PAD screen also with its previous-year tools.
TEST_F(LookTest, EveryModuleScreenIsWholeOnASmallDisplayAndInTheSmallestMainWindow)
{
    // registerAll fills the catalog before the loop calls create for each module.
    ProgramScreens::registerAll();
    // The dialogs keep their own sizes, looked at below; here they open nothing.
    for (int index = 0; index < ModuleCatalog::moduleCount; ++index) {
        // Each module is created once, only to learn whether it is a dialog. The unique_ptr
        // destroys it at the end of the pass. Replacing the factory changes only what later clicks
        // create.
        const auto module = ModuleCatalog::Module(index);
        const std::unique_ptr<QWidget> screen(ModuleCatalog::create(module));
        if (qobject_cast<QDialog *>(screen.get()))
            ModuleCatalog::setFactory(module, [] { return new QWidget; });
    }
    TFrmPrincipalRS &window = showMainWindow();
    auto *area = window.findChild<QMdiArea *>();
    // Each screen is checked at two asked sizes. The 1x1 request is clamped by Qt to the window's
    // minimum size, so the second pass sees the smallest window. At both sizes the window must fit
    // in 1024x768. For a screen class named X the pictures are X_1024x768 and X_1x1, and failures
    // also print the size the window actually took.
    const auto lookAtEverySize = [&](const QString &name) {
        for (const QSize &asked : {smallDisplay, QSize(1, 1)}) {
            window.resize(asked);
            settle();
            const QString pictureName = name + u'_' + sizeName(asked);
            EXPECT_LE(window.width(), smallDisplay.width()) << pictureName.toStdString();
            EXPECT_LE(window.height(), smallDisplay.height()) << pictureName.toStdString();
            EXPECT_THAT(faultsOf(window), IsEmpty())
                    << pictureName.toStdString() << " at " << sizeName(window.size()).toStdString();
            savePicture(window, pictureName);
        }
    };
    int opened = 0;
    for (QToolButton *button : window.findChild<QToolBox *>(QStringLiteral("RzGroupBar1"))
                                       ->findChildren<QToolButton *>()) {
        // A button counts as opening a screen only if the current subwindow changes after its
        // click. Buttons that open nothing, or that bring back the same child, are skipped.
        const QMdiSubWindow *before = area->currentSubWindow();
        button->click();
        settle();
        QMdiSubWindow *child = area->currentSubWindow();
        if (!child || child == before)
            continue;
        ++opened;
        // The class name of the child's widget keeps each screen's pictures apart.
        const QString name = QString::fromLatin1(child->widget()->metaObject()->className());
        lookAtEverySize(name);
        if (auto *pad = qobject_cast<TfrmGeraArquivoTXT *>(child->widget())) {
            // The key goes straight to the entity edit. Both sizes are then checked again with the
            // extra tools shown, under a name that ends in _previous_year.
            QTest::keyClick(pad->findChild<QLineEdit *>(QStringLiteral("edEmpresa")), Qt::Key_F7);
            lookAtEverySize(name + QStringLiteral("_previous_year"));
        }
    }
    // Exactly six distinct screens must have opened.
    EXPECT_EQ(opened, 6);
}

// The dialogs of the side bar at their own sizes, which a small display holds.
TEST_F(LookTest, EveryDialogIsWholeOnASmallDisplay)
{
    ProgramScreens::registerAll();
    for (int index = 0; index < ModuleCatalog::moduleCount; ++index) {
        const auto module = ModuleCatalog::Module(index);
        const std::unique_ptr<QWidget> screen(ModuleCatalog::create(module));
        auto *dialog = qobject_cast<QDialog *>(screen.get());
        // Modules that are not dialogs are covered by the test above and are skipped here.
        if (!dialog)
            continue;
        const QString name = ModuleCatalog::className(module);
        // The dialog is shown at its own size, without a parent. The reject call below closes it
        // before the unique_ptr destroys it.
        dialog->show();
        settle();
        EXPECT_LE(dialog->width(), smallDisplay.width()) << name.toStdString();
        EXPECT_LE(dialog->height(), smallDisplay.height()) << name.toStdString();
        EXPECT_THAT(faultsOf(*dialog), IsEmpty()) << name.toStdString();
        savePicture(*dialog, name);
        dialog->reject();
    }
}

// The options dialogs of the LC 101 menu's rows at the size they take, as they open and after each
// choice that shows more of them (a consortium's periods, the entity list).
TEST_F(LookTest, EveryReportDialogIsWholeOnASmallDisplayWhateverIsChosen)
{
    // Only registered forms are looked at. The final count must still equal formCount, so any form
    // left unregistered fails the test.
    const AnexoDialogsLC101 dialogs = ProgramScreens::anexosLC101();
    int looked = 0;
    for (int index = 0; index < AnexoDialogsLC101::formCount; ++index) {
        const auto form = AnexoDialogsLC101::Form(index);
        if (!dialogs.isRegistered(form))
            continue;
        ++looked;
        const std::unique_ptr<QDialog> dialog = dialogs.create(form, nullptr);
        const QString name = AnexoDialogsLC101::formName(form);
        dialog->show();
        // Each state is settled, then checked for its size and its faults. The failure text is the
        // form's name followed by the state, for example the caption of the choice just clicked.
        const auto expectWhole = [&](const QString &state) {
            settle();
            const std::string shown = (name + u' ' + state).toStdString();
            EXPECT_LE(dialog->width(), smallDisplay.width()) << shown;
            EXPECT_LE(dialog->height(), smallDisplay.height()) << shown;
            EXPECT_THAT(faultsOf(*dialog), IsEmpty()) << shown;
        };
        expectWhole(QStringLiteral("as opened"));
        savePicture(*dialog, name);
        // The list of buttons is taken once, but isVisible and isEnabled are read only when the
        // loop reaches each button. A choice shown by an earlier click is therefore clicked too.
        // The clicks accumulate, so the second picture shows every choice made.
        for (QAbstractButton *choice : dialog->findChildren<QAbstractButton *>()) {
            if (choice->isCheckable() && choice->isVisible() && choice->isEnabled()) {
                choice->click();
                expectWhole(choice->text());
            }
        }
        savePicture(*dialog, name + QStringLiteral("_every_choice"));
        dialog->reject();
    }
    EXPECT_EQ(looked, AnexoDialogsLC101::formCount);
}

// A long entity name is shown whole on a small display, and the code box shows a code's digits.
TEST_F(LookTest, LicitaconScreenShowsALongEntityNameAndItsCodeOnASmallDisplay)
{
    // The name is changed in the database before the main window is built, so looking up entity 1
    // returns it.
    const QString name = QStringLiteral("PREFEITURA MUNICIPAL DE SANTA CLARA DO VALE ALTO");
    installation->run(
            database,
            QStringLiteral("UPDATE TABEMPRESA SET NOME = '%1' WHERE EMPRESA = 1").arg(name));
    TFrmPrincipalRS &window = showMainWindow();
    window.resize(smallDisplay);
    window.findChild<QToolButton *>(QStringLiteral("SmGeraTXT"))->click();
    settle();
    auto *screen = mainWindow->findChild<TfrmGeraArquivoTXTLicitaCon *>();
    ASSERT_NE(screen, nullptr);
    // Focus and the Tab key act only in the active window, so the test waits until the window is
    // active before typing.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, WaitBound::milliseconds));
    auto *code = screen->findChild<QLineEdit *>(QStringLiteral("edEmpresa"));
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("1"));
    // Leaving the code box with Tab makes the screen look up entity 1 and show its name, which the
    // ASSERT checks.
    QTest::keyClick(code, Qt::Key_Tab);
    ASSERT_EQ(screen->findChild<QLabel *>(QStringLiteral("lblNome"))->text(), name);
    settle();
    EXPECT_EQ(window.size(), smallDisplay);
    EXPECT_THAT(TextFit::cutTexts(*screen), IsEmpty());
    EXPECT_THAT(ControlReach::outOfReach(window), IsEmpty());
    // Six digits are the sample that must fit in the code box.
    EXPECT_THAT(TextFit::cutSample(*code, QStringLiteral("123456")), IsEmpty());
    savePicture(window, QStringLiteral("licitacon_long_entity_small_display"));
}

// The status label and the held-row wait text keep the normal text colour during a run.
TEST_F(LookTest, LicitaconStatusLabelKeepsItsColourDuringARun)
{
    showMainWindow().findChild<QToolButton *>(QStringLiteral("SmGeraTXT"))->click();
    settle();
    auto *screen = mainWindow->findChild<TfrmGeraArquivoTXTLicitaCon *>();
    ASSERT_NE(screen, nullptr);
    auto *label = screen->findChild<QLabel *>(QStringLiteral("lblStatus"));
    // Sets the status text, settles, and returns the darkest grey level in the label's picture,
    // from 0 to 255. qGray weighs red, green and blue as 11, 16 and 5 out of 32. Black text gives
    // 0, while pure red text gives 255*11/32 = 87.
    const auto inkOf = [&](const QString &text) {
        screen->setStatusTitle(text);
        settle();
        const QImage picture = label->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                darkest = std::min(darkest, qGray(picture.pixel(x, y)));
        return darkest;
    };
    // The idle ink is measured before the screen is set running, so it serves as the reference for
    // the two checks during the run.
    const int idle = inkOf(QStringLiteral("1.1. PESSOAS "));
    screen->setRunning(true);
    EXPECT_EQ(inkOf(QStringLiteral("1.1. PESSOAS ")), idle);
    EXPECT_EQ(inkOf(HeldRowWait::waitingText()), idle);
    savePicture(*screen, QStringLiteral("licitacon_status_during_run"));
    screen->setRunning(false);
    // Below 64 means dark ink. Red text, at 87, would fail here even though both runs matched.
    EXPECT_LT(idle, 64);
}

// The month boxes of the BVMOVANT builder show the previous year's paths with their underscores.
TEST_F(LookTest, BvmovantBuilderShowsPathsWithUnderscoresWhole)
{
    PadRunSettings settings;
    // Only the month and the entity are set; the other settings keep their defaults.
    settings.mes = 11;
    settings.edEmpresa = QStringLiteral("1");
    TFrmBVMOVANT builder(settings, QStringLiteral("2019"));
    builder.show();
    settle();
    EXPECT_THAT(TextFit::cutSampleHeights(builder, userData), IsEmpty());
    expectEveryCaptionWhole(builder, QStringLiteral("bvmovant_builder"));
}

TEST_F(LookTest, PadScreenFitsTheMainWindowWithAndWithoutThePreviousYearTools)
{
    TfrmGeraArquivoTXT &screen = openPadScreen();
    // These are the least width and height the PAD screen takes inside the main window.
    EXPECT_GE(screen.width(), 843);
    EXPECT_GE(screen.height(), 600);
    // Both period edits must show their calendar button.
    for (const char *edit : {"edIni", "edFim"})
        EXPECT_TRUE(screen.findChild<TEvDateEdit *>(QString::fromLatin1(edit))->showButton());
    expectEveryCaptionWhole(screen, QStringLiteral("pad_screen"));
    // The second page of the screen is checked on its own, since only the current page is visible.
    screen.findChild<QTabWidget *>(QStringLiteral("pgPrincipal"))->setCurrentIndex(1);
    expectEveryCaptionWhole(screen, QStringLiteral("pad_screen_files"));
    QTest::keyClick(screen.findChild<QLineEdit *>(QStringLiteral("edEmpresa")), Qt::Key_F7);
    expectEveryCaptionWhole(screen, QStringLiteral("pad_screen_previous_year"));
}

// The status label names every file a run writes with the accents of its capitals whole
// ("1.2. LIQUIDAÇÃO").
TEST_F(LookTest, PadStatusLabelShowsEveryFileTitleWhole)
{
    TfrmGeraArquivoTXT &screen = openPadScreen();
    // Every title of every file of every PAD item is put in the label in turn. A failure names the
    // title that was cut.
    for (const PadItemInfo &item : PadFileItems::all()) {
        for (const PadItemFile &file : item.files) {
            screen.setStatusTitle(file.title);
            settle();
            EXPECT_THAT(TextFit::cutTexts(screen), IsEmpty()) << file.title.toStdString();
        }
    }
    screen.setStatusTitle(PadFileItems::file(PadItem::LIQUIDAC).title);
    savePicture(screen, QStringLiteral("pad_screen_status_title"));
}

// The budget units' list of entity 1 in edit: every field close to its label, whatever the
// width of the others, and only the list's own tab drawn as the selected one.
TEST_F(LookTest, CodeListPanelKeepsItsFieldsBesideTheirLabels)
{
    TfrmGeraArquivoTXT &screen = openPadScreen();
    screen.activateWindow();
    // Typing goes to the focus widget, and Tab moves focus only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen, WaitBound::milliseconds));
    auto *entity = screen.findChild<QLineEdit *>(QStringLiteral("edEmpresa"));
    entity->setFocus();
    QTest::keyClicks(entity, QStringLiteral("1"));
    QTest::keyClick(entity, Qt::Key_Tab);
    auto *pages = screen.findChild<QTabWidget *>(QStringLiteral("pgPrincipal"));
    QWidget *units = screen.findChild<QWidget *>(QStringLiteral("tsUnidOrcam"));
    // The units tab shows only once an entity has been entered.
    ASSERT_TRUE(pages->isTabVisible(pages->indexOf(units)));
    // The tab is clicked at its centre with the mouse, as the clerk would do, instead of being set
    // by index.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(units)).center());
    ASSERT_EQ(pages->currentWidget(), units);
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("BtnIncluirUnidOrc")),
                      Qt::LeftButton);
    settle();
    QWidget *panel = screen.findChild<QWidget *>(QStringLiteral("pnUnidOrcam"));
    ASSERT_TRUE(panel->isVisible());
    // widestLabel is the greatest right edge among the panel's labels. Each field must start less
    // than 24 pixels past it. With labels ending at x = 120, a field at x = 143 passes and one at
    // x = 144 fails.
    int widestLabel = 0;
    for (const QLabel *label : panel->findChildren<QLabel *>())
        widestLabel = std::max(widestLabel, label->geometry().right());
    for (const QLabel *label : panel->findChildren<QLabel *>()) {
        // Each label must have a buddy. The ASSERT stops the test before a null buddy would be
        // used.
        ASSERT_NE(label->buddy(), nullptr) << label->text().toStdString();
        EXPECT_LT(label->buddy()->geometry().left() - widestLabel, 24)
                << label->text().toStdString();
    }
    // Ten tabs do not fit the screen's width: the tab bar scrolls to the chosen one and cuts the
    // tab left of it, which its scroll buttons bring back.
    settle();
    QStringList cut = TextFit::cutTexts(screen);
    // This is the same tab-bar filter that faultsOf applies.
    cut.removeIf([](const QString &text) { return text.startsWith(u"qt_tabwidget_tabbar"); });
    EXPECT_THAT(cut, IsEmpty());
    savePicture(screen, QStringLiteral("pad_code_list_edit"));
}

TEST_F(LookTest, LicitaconScreenShowsItsInputsStatusListAndErrorsWhole)
{
    showMainWindow().findChild<QToolButton *>(QStringLiteral("SmGeraTXT"))->click();
    settle();
    auto *screen = mainWindow->findChild<TfrmGeraArquivoTXTLicitaCon *>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->findChild<TEvDateEdit *>(QStringLiteral("editfim"))->showButton());
    // The name is set on the label directly, with no entity typed in.
    screen->findChild<QLabel *>(QStringLiteral("lblNome"))
            ->setText(QStringLiteral("PREFEITURA MUNICIPAL"));
    expectEveryCaptionWhole(*screen, QStringLiteral("licitacon_screen"));
    screen->findChild<QComboBox *>(QStringLiteral("cbGeraLicitaconPor"))->setCurrentIndex(1);
    screen->findChild<QLabel *>(QStringLiteral("LBLGRUPO"))->setText(QStringLiteral("CONSOLIDADO"));
    // A finding opens the error grid under the status list; a failed check shows its tab.
    LicitaconErrorLog::recreate(dmLicitacon->cdsXML_Erros, TestEnvironment::newFolder() + u'/');
    ExportErrorLog::GravaErroXML(dmLicitacon->cdsXML_Erros, QStringLiteral("PES02"),
                                 QStringLiteral("PESSOAS"), QStringLiteral("FORNECEDOR: 12"),
                                 QStringLiteral("CPF/CNPJ do fornecedor não informado."),
                                 QStringLiteral("Informe o CPF/CNPJ no cadastro do fornecedor."));
    screen->addStatusRow(QStringLiteral("PESSOAS.txt"));
    screen->setStatusTitle(QStringLiteral("1.1. PESSOAS "));
    screen->errorLogged();
    screen->addError(QStringLiteral("Entidade Contábil não Informada."));
    expectEveryCaptionWhole(*screen, QStringLiteral("licitacon_screen_findings"));
    auto *pages = screen->findChild<QTabWidget *>(QStringLiteral("RzPageControl1"));
    // The second tab is made visible and current directly, as a failed check would do.
    pages->setTabVisible(1, true);
    pages->setCurrentIndex(1);
    expectEveryCaptionWhole(*screen, QStringLiteral("licitacon_screen_errors"));
}

TEST_F(LookTest, EducationAndHealthScreensShowTheirListAndFilterWhole)
{
    // Both factories are replaced so that the two buttons build these classes directly.
    ModuleCatalog::setFactory(ModuleCatalog::Module::TFrmRelEnsino,
                              [] { return new TFrmRelEnsino; });
    ModuleCatalog::setFactory(ModuleCatalog::Module::TFrmRelSaude, [] { return new TFrmRelSaude; });
    TFrmPrincipalRS &window = showMainWindow();
    window.findChild<QToolButton *>(QStringLiteral("btnRelEnsino"))->click();
    expectEveryCaptionWhole(window, QStringLiteral("education_screen"));
    window.findChild<QToolButton *>(QStringLiteral("btnRelSaude"))->click();
    expectEveryCaptionWhole(window, QStringLiteral("health_screen"));
}

TEST_F(LookTest, LongEntityNameWrapsWithoutMovingTheTabs)
{
    TfrmGeraArquivoTXT &screen = openPadScreen();
    const QWidget *tabs = screen.findChild<QTabWidget *>(QStringLiteral("pgPrincipal"));
    // The tab widget's place is recorded before the long name is set. If it is unchanged
    // afterwards, the name wrapped within its own space.
    const QRect before = tabs->geometry();
    screen.findChild<QLabel *>(QStringLiteral("lblNome"))
            ->setText(QStringLiteral("INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES PÚBLICOS "
                                     "MUNICIPAIS DE SANTA CLARA DO VALE ALTO"));
    settle();
    EXPECT_EQ(tabs->geometry(), before);
    expectEveryCaptionWhole(screen, QStringLiteral("pad_screen_long_name"));
}

TEST_F(LookTest, PickersShowTheirTitlesAndButtonsWhole)
{
    TFrmPesquisaEmpresa entities(dm->Conexao, nullptr);
    entities.show();
    expectEveryCaptionWhole(entities, QStringLiteral("entity_picker"));
    TFLocalizaEmpGrupo groups(dm->Conexao, nullptr);
    groups.show();
    expectEveryCaptionWhole(groups, QStringLiteral("group_picker"));
}

TEST_F(LookTest, CalendarShowsItsDayNamesAndMonthArrows)
{
    TEvDateEdit edit;
    edit.setShowButton(true);
    edit.show();
    // The calendar is a single shared instance that open attaches to the edit. Because it is
    // shared, it is closed at the end of the test.
    TFrmDateEdCal *calendar = TFrmDateEdCal::instance();
    calendar->open(&edit);
    EXPECT_EQ(calendar->size(), QSize(179, 131));
    // Each month arrow must carry an icon.
    for (const QToolButton *arrow : calendar->findChild<QWidget *>(QStringLiteral("UpDownMonth"))
                                            ->findChildren<QToolButton *>())
        EXPECT_FALSE(arrow->icon().isNull());
    expectEveryCaptionWhole(*calendar, QStringLiteral("calendar"));
    calendar->close();
}

TEST_F(LookTest, CalculatorShowsItsKeysWhole)
{
    TEvNumEdit edit;
    edit.setShowButton(true);
    edit.show();
    TFrmNumEdCalc *calculator = TFrmNumEdCalc::instance();
    calculator->open(&edit);
    // Its own title, not the window manager's, which would cut the caption.
    EXPECT_TRUE(calculator->windowFlags().testFlag(Qt::FramelessWindowHint));
    const auto *title = calculator->findChild<QLabel *>(QStringLiteral("PanTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->text(), QStringLiteral("Calculadora"));
    // The title's area is taken in the calculator's coordinates, the same ones each key's
    // rectangle is mapped into, so the overlap test compares like with like.
    const QRect titleArea(title->mapTo(calculator, QPoint(0, 0)), title->size());
    for (const QPushButton *key : calculator->findChildren<QPushButton *>()) {
        EXPECT_FALSE(QRect(key->mapTo(calculator, QPoint(0, 0)), key->size()).intersects(titleArea))
                << key->objectName().toStdString();
    }
    expectEveryCaptionWhole(*calculator, QStringLiteral("calculator"));
    calculator->close();
}

TEST_F(LookTest, WaitFormShowsItsMessageAndGauge)
{
    TfrmAguardeVista wait;
    // The maximum is set before show and the progress after it, so the gauge stands at 4 of 10.
    wait.PROGRESS()->setMaxValue(10);
    wait.show();
    wait.PROGRESS()->setProgress(4);
    expectEveryCaptionWhole(wait, QStringLiteral("wait_form"));
}

// A save that waits for a row another user holds: the wait form over the mapping screen, its
// message naming the record whole, however much longer than the form was drawn for.
TEST_F(LookTest, WaitFormShowsAWaitForAHeldRecordWhole)
{
    // The object lives for the whole test, so its setting holds for every step below.
    const ShortLockWait shortWait(KovalParamIni::path(), 5);
    TFrmRelacionaEntUniOrcam entities;
    entities.show();
    settle();
    auto *grid = entities.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    ASSERT_NE(grid, nullptr);
    entities.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&entities, WaitBound::milliseconds));
    // Row 1, column 2 is made current. The typed "0101" then goes into that cell's editor, so the
    // save has a change to write.
    grid->setCurrentIndex(grid->model()->index(1, 2));
    grid->setFocus();
    // Each key goes to the focus widget: the grid, then the editor its first key opened.
    QTest::keyClicks(nullptr, QStringLiteral("0101"));
    const ConnectionParameters colleague = AccountingDatabase::parameters(database);
    // A second connection holds TABEMPRESA rows through an update that changes nothing, so the
    // save has to wait for them.
    HeldRows holder(colleague, QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE4 = TIPO_TCE4"));
    const WaitingWriteWatch watch(colleague, QStringLiteral("TABEMPRESA"));
    // The starting text stays in the list if the check never sees the wait form, so the
    // expectation below fails with that text.
    QStringList cut {QStringLiteral("the wait form was never seen")};
    const DuringTheWait duringTheWait(watch, [&] {
        // Returns false until the wait form is shown. The first time it is visible, its cut texts
        // and its picture are taken and true is returned.
        if (!frmAguardeVista || !frmAguardeVista->isVisible())
            return false;
        cut = TextFit::cutTexts(*frmAguardeVista);
        savePicture(*frmAguardeVista, QStringLiteral("wait_form_held_record"));
        return true;
    });

    // The save happens during this click. The checks below run after it returns, once the wait is
    // over.
    QTest::mouseClick(entities.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);

    EXPECT_THAT(cut, IsEmpty());
    EXPECT_EQ(frmAguardeVista, nullptr);
}

TEST_F(LookTest, EditContextMenuShowsItsItemsWhole)
{
    QLineEdit edit(QStringLiteral("texto"));
    edit.show();
    // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    menu->popup(QPoint(0, 0));
    expectEveryCaptionWhole(*menu, QStringLiteral("edit_context_menu"));
    menu->close();
}

// The kinds of control the program's windows carry, each in the flat look.
TEST(FlatLookTest, EveryKindOfControlShowsItsCaptionWhole)
{
    QMainWindow window;
    // Every widget made with new below ends up owned by the window, through a layout, the tabs or
    // the status bar, so the window on the stack frees them all.
    auto *toolBar = window.addToolBar(QStringLiteral("Ferramentas"));
    toolBar->addAction(QStringLiteral("Imprimir"));
    // The disabled action shows the disabled look beside an enabled one.
    toolBar->addAction(QStringLiteral("Fechar"))->setEnabled(false);
    auto *tabs = new QTabWidget;
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    auto *spin = new QSpinBox;
    spin->setValue(3);
    layout->addWidget(spin, 0, 0);
    auto *bar = new QProgressBar;
    bar->setValue(40);
    layout->addWidget(bar, 0, 1);
    auto *partly = new QCheckBox(QStringLiteral("Parcial"));
    // A tristate box left partly checked shows the third check state.
    partly->setTristate(true);
    partly->setCheckState(Qt::PartiallyChecked);
    layout->addWidget(partly, 1, 0);
    auto *off = new QCheckBox(QStringLiteral("Desabilitado"));
    off->setChecked(true);
    off->setEnabled(false);
    layout->addWidget(off, 1, 1);
    auto *list = new QTreeWidget;
    list->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Linhas")});
    list->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("EMPENHO"), QStringLiteral("12")}));
    layout->addWidget(list, 2, 0, 1, 2);
    tabs->addTab(page, QStringLiteral("Controles"));
    tabs->addTab(new QWidget, QStringLiteral("Outra"));
    window.setCentralWidget(tabs);
    window.statusBar()->addWidget(new QLabel(QStringLiteral("2019")));
    window.statusBar()->addWidget(new QLabel(QStringLiteral("Cliente")));
    window.resize(420, 320);
    window.show();
    expectEveryCaptionWhole(window, QStringLiteral("flat_look_controls"));
}

TEST(FlatLookTest, ReportPreviewShowsItsToolsWhole)
{
    TablePipeline rows({QStringLiteral("TEXTO")});
    // Forty rows of text are added, each one printed in a 10 mm detail band.
    for (int line = 1; line <= 40; ++line)
        rows.addRow({QStringLiteral("linha %1").arg(line)});
    Report report(&rows);
    report.settings() = houseReportSettings();
    report.section().detail().setHeightMm(10);
    report.section().detail().add(DataField(QStringLiteral("TEXTO"), QRectF(0, 0, 60, 5)));
    ReportPreview preview(report);
    preview.resize(800, 600);
    preview.show();
    expectEveryCaptionWhole(preview, QStringLiteral("report_preview"));
}

TEST_F(LookTest, ErrorLogShowsItsColumnTitlesWhole)
{
    ClientDataSet log(QStringLiteral("cdsXML_Erros"));
    // The log is made anew in a fresh folder and given one error, so the dialog shows its columns
    // with a row.
    PadErrorLog::recreate(log, TestEnvironment::newFolder() + u'/');
    PadErrorLog::GravaErroXML(log, QStringLiteral("1"), QStringLiteral("EMPENHO"),
                              QStringLiteral("2019/123"),
                              QStringLiteral("Empenho sem credor cadastrado"),
                              QStringLiteral("Cadastre o credor do empenho"));
    PadErrorLogDialog dialog(log);
    dialog.show();
    expectEveryCaptionWhole(dialog, QStringLiteral("error_log"));
}

TEST_F(LookTest, SetUpScreensShowTheirCaptionsWholeAtTheirSize)
{
    TFrmCadastro cadastro;
    cadastro.show();
    expectEveryCaptionWhole(cadastro, QStringLiteral("responsible_persons"));
    // The edit button switches the screen into edit mode, and the captions are checked again
    // there. reject then closes it.
    cadastro.findChild<QPushButton *>(QStringLiteral("BtnAlterar"))->click();
    expectEveryCaptionWhole(cadastro, QStringLiteral("responsible_persons_edit"));
    cadastro.reject();

    TFrmpesqFor creditors(dm->Conexao, nullptr);
    creditors.show();
    // The search is run so that the list has results under its columns.
    QTest::mouseClick(creditors.findChild<QPushButton *>(QStringLiteral("btnprocura")),
                      Qt::LeftButton);
    expectEveryCaptionWhole(creditors, QStringLiteral("creditor_search"));

    TFrmParametros parameters;
    parameters.show();
    expectEveryCaptionWhole(parameters, QStringLiteral("parameters"));
    parameters.reject();
}

TEST_F(LookTest, MappingScreensShowTheirCaptionsAndColumnsWhole)
{
    TFrmCadastroMaterial units;
    units.show();
    expectEveryCaptionWhole(units, QStringLiteral("units_of_measure"));
    TFrmRelacionaEntUniOrcam entities;
    entities.show();
    expectEveryCaptionWhole(entities, QStringLiteral("entity_budget_units"));
    TFrmRelacionaRecUniOrcam revenues;
    revenues.show();
    expectEveryCaptionWhole(revenues, QStringLiteral("revenue_budget_units"));
    TFrmRelacionaUniOrcam budgetUnits;
    budgetUnits.show();
    expectEveryCaptionWhole(budgetUnits, QStringLiteral("budget_unit_kinds"));
}

TEST_F(LookTest, SentListShowsItsSearchesAndColumnsWholeOnBothTabs)
{
    // One contract of entity 1 is inserted with ENVIOU_TCE set to 'S', giving the contracts tab a
    // row to show.
    installation->run(database,
                      QStringLiteral("INSERT INTO CONTRATOS (CODIGO, ANO, INSTRUMENTO, EMPRESA, "
                                     "PROCLIC, VALCON, EMPENHADO, SALDOEMPENHAR, ENVIOU_TCE, "
                                     "DTENVIO_TCE, OBJETO) VALUES ('C010/19', 2019, 'C', 1, "
                                     "'000012/19', 1234567.5, 1200000, 34567.5, 'S', "
                                     "'2019-07-31', 'LOCAÇÃO DE VEÍCULOS')"));
    TFrmSelecaoLicit list;
    // The entity is set before show, so the first lists are filled for entity 1.
    list._empresa = {1};
    list.show();
    expectEveryCaptionWhole(list, QStringLiteral("sent_tenders"));
    list.findChild<QTabWidget *>(QStringLiteral("RzPageControl1"))->setCurrentIndex(1);
    expectEveryCaptionWhole(list, QStringLiteral("sent_contracts"));
}

// A municipality's entity name is long: the annex dialogs show it whole under its number.
TEST_F(LookTest, AnnexDialogShowsALongEntityNameWhole)
{
    const QString name = QStringLiteral("PREFEITURA MUNICIPAL DE SANTA CLARA DO VALE ALTO");
    installation->run(
            database,
            QStringLiteral("UPDATE TABEMPRESA SET NOME = '%1' WHERE EMPRESA = 1").arg(name));
    // The report callback does nothing; only the filter's lookup is exercised here.
    TFrmAnexo4 dialog(*dm, [](Report &) {});
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, WaitBound::milliseconds));
    QTest::keyClicks(dialog.filtro->edEmpresa, QStringLiteral("1"));
    // Leaving the entity box with Tab fills lblNome, which the ASSERT checks before the picture is
    // taken.
    QTest::keyClick(dialog.filtro->edEmpresa, Qt::Key_Tab);
    ASSERT_EQ(dialog.filtro->lblNome->text(), name);
    expectEveryCaptionWhole(dialog, QStringLiteral("annex_iv_long_entity"));
}

TEST_F(LookTest, ControlNumberScreenShowsItsCaptionsWholeInBothModes)
{
    TFrmNumContabil numbering;
    numbering.show();
    expectEveryCaptionWhole(numbering, QStringLiteral("control_numbers"));
    auto *mode = numbering.findChild<QComboBox *>(QStringLiteral("cbSeqPadPor"));
    // Mode 0 with entity 1 is checked first, then mode 1, each with its own picture.
    mode->setCurrentIndex(0);
    numbering.findChild<QLineEdit *>(QStringLiteral("edEmpresa"))->setText(QStringLiteral("1"));
    expectEveryCaptionWhole(numbering, QStringLiteral("control_numbers_entity"));
    mode->setCurrentIndex(1);
    expectEveryCaptionWhole(numbering, QStringLiteral("control_numbers_group"));
}

} // namespace
