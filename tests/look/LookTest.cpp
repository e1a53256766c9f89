#include "googletest.h"

#include "DataModuleMainWindowData.h"
#include "FixtureInstallation.h"
#include "ProgramStart.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "TextFit.h"

#include "pad/PadErrorLog.h"
#include "pad/screens/PadErrorLogDialog.h"
#include "pad/screens/TFrmCadastro.h"
#include "pad/screens/TFrmParametros.h"
#include "pad/screens/TFrmpesqFor.h"
#include "pad/screens/TfrmGeraArquivoTXT.h"
#include "reports/screens/TFrmRelEnsino.h"
#include "reports/screens/TFrmRelSaude.h"
#include "shell/FirebirdClientLibrary.h"
#include "shell/ModuleCatalog.h"
#include "shell/ProgramAppearance.h"
#include "shell/ProgramFolder.h"
#include "shell/TFLocalizaEmpGrupo.h"
#include "shell/TFrmPesquisaEmpresa.h"
#include "shell/TFrmPrincipalRS.h"
#include "shell/Tdm.h"

#include "controls/TEvDateEdit.h"
#include "controls/TFrmDateEdCal.h"
#include "platform/dataset/ClientDataSet.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBox>
#include <QToolButton>

namespace {

using testing::IsEmpty;

// Saves what the window shows into the build folder, for a person to look at.
void savePicture(QWidget &window, const QString &name)
{
    QDir().mkpath(QStringLiteral(ZOBRIA_PICTURES_DIR));
    window.grab().save(QStringLiteral(ZOBRIA_PICTURES_DIR "/%1.png").arg(name));
}

// Lets the layouts and the queued work of the windows run, as the event loop would before the
// user looks.
void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void expectEveryCaptionWhole(QWidget &window, const QString &pictureName)
{
    settle();
    EXPECT_THAT(TextFit::cutTexts(window), IsEmpty()) << pictureName.toStdString();
    savePicture(window, pictureName);
}

TEST(ProgramAppearanceTest, FormsUseTahomaEightAndQtSpeaksPortuguese)
{
    ASSERT_TRUE(ProgramAppearance::hasTahoma()) << "package fonts-wine";
    const QFontInfo font(QApplication::font());
    EXPECT_EQ(font.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(font.pointSize(), 8);
    const QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                   | QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sim"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

// The sample year 2019 of the fixture, the data modules of the program's start, and the main
// window at the size it was drawn for.
class LookTest : public testing::Test
{
protected:
    void SetUp() override
    {
        qunsetenv("APPDATA");
        const QString root = TestEnvironment::newFolder();
        installation = std::make_unique<FixtureInstallation>(
                root + QStringLiteral("/PROGRAMA/"), root, TestEnvironment::fixturesFolder());
        installation->setIniValue(QStringLiteral("ano"), QStringLiteral("2019"));
        installation->createYearDatabase(QStringLiteral("2019"), {QStringLiteral("basic.sql"),
                                                                  QStringLiteral("cadastro.sql")});
        ProgramFolder::setPath(installation->programFolder());
        sink = std::make_unique<RecordingMessageSink>();
        start = std::make_unique<ProgramStart>();
        ModuleCatalog::setFactory(ModuleCatalog::Module::TfrmGeraArquivoTXT,
                                  [] { return new TfrmGeraArquivoTXT; });
    }

    void TearDown() override
    {
        mainWindow.reset();
        ModuleCatalog::clearFactories();
        start.reset();
        sink.reset();
        installation.reset();
        ProgramFolder::reset();
        FirebirdClientLibrary::resetDefaultName();
    }

    TFrmPrincipalRS &showMainWindow()
    {
        mainWindow = std::make_unique<TFrmPrincipalRS>(mainWindowData);
        const QSize designed = mainWindow->size();
        mainWindow->setWindowState(Qt::WindowNoState);
        mainWindow->show();
        mainWindow->resize(designed);
        settle();
        return *mainWindow;
    }

    TfrmGeraArquivoTXT &openPadScreen()
    {
        showMainWindow().findChild<QToolButton *>(QStringLiteral("SpeedButton3"))->click();
        settle();
        auto *screen = mainWindow->findChild<TfrmGeraArquivoTXT *>();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    std::unique_ptr<FixtureInstallation> installation;
    std::unique_ptr<RecordingMessageSink> sink;
    std::unique_ptr<ProgramStart> start;
    DataModuleMainWindowData mainWindowData;
    std::unique_ptr<TFrmPrincipalRS> mainWindow;
};

TEST_F(LookTest, MainWindowShowsEveryGroupWholeWithoutScrollingSideways)
{
    TFrmPrincipalRS &window = showMainWindow();
    EXPECT_EQ(window.size(), QSize(1024, 700));
    expectEveryCaptionWhole(window, QStringLiteral("main_window"));
    auto *groups = window.findChild<QToolBox *>(QStringLiteral("RzGroupBar1"));
    for (int group = 0; group < groups->count(); ++group) {
        groups->setCurrentIndex(group);
        settle();
        EXPECT_THAT(TextFit::cutTexts(window), IsEmpty()) << groups->itemText(group).toStdString();
        for (const QScrollArea *page : groups->findChildren<QScrollArea *>()) {
            if (page->isVisible()) {
                EXPECT_FALSE(page->horizontalScrollBar()->isVisible());
            }
        }
    }
    groups->setCurrentIndex(2);
    expectEveryCaptionWhole(window, QStringLiteral("main_window_relacionamento"));
}

TEST_F(LookTest, PadScreenFitsTheMainWindowWithAndWithoutThePreviousYearTools)
{
    TfrmGeraArquivoTXT &screen = openPadScreen();
    EXPECT_GE(screen.width(), 843);
    EXPECT_GE(screen.height(), 600);
    for (const char *edit : {"edIni", "edFim"})
        EXPECT_TRUE(screen.findChild<TEvDateEdit *>(QString::fromLatin1(edit))->showButton());
    expectEveryCaptionWhole(screen, QStringLiteral("pad_screen"));
    screen.findChild<QTabWidget *>(QStringLiteral("pgPrincipal"))->setCurrentIndex(1);
    expectEveryCaptionWhole(screen, QStringLiteral("pad_screen_files"));
    screen.FormKeyDown(Qt::Key_F7);
    expectEveryCaptionWhole(screen, QStringLiteral("pad_screen_previous_year"));
}

TEST_F(LookTest, EducationAndHealthScreensShowTheirListAndFilterWhole)
{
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
    TFrmDateEdCal *calendar = TFrmDateEdCal::instance();
    calendar->open(&edit);
    EXPECT_EQ(calendar->size(), QSize(179, 131));
    for (const QToolButton *arrow : calendar->findChild<QWidget *>(QStringLiteral("UpDownMonth"))
                                            ->findChildren<QToolButton *>())
        EXPECT_FALSE(arrow->icon().isNull());
    expectEveryCaptionWhole(*calendar, QStringLiteral("calendar"));
    calendar->close();
}

TEST_F(LookTest, ErrorLogShowsItsColumnTitlesWhole)
{
    ClientDataSet log(QStringLiteral("cdsXML_Erros"));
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
    cadastro.findChild<QPushButton *>(QStringLiteral("BtnAlterar"))->click();
    expectEveryCaptionWhole(cadastro, QStringLiteral("responsible_persons_edit"));
    cadastro.reject();

    TFrmpesqFor creditors(dm->Conexao, nullptr);
    creditors.show();
    creditors.btnprocuraClick();
    expectEveryCaptionWhole(creditors, QStringLiteral("creditor_search"));

    TFrmParametros parameters;
    parameters.show();
    expectEveryCaptionWhole(parameters, QStringLiteral("parameters"));
    parameters.reject();
}

} // namespace
