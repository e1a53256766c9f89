/*
 * Drives the "Outros" screen through the main window. SetUp builds an installation in a new folder
 * with year 2019, points ProgramFolder at it, creates the folder of KOVALPARAM.INI, registers the
 * screens and shows TFrmPrincipalRS; TearDown undoes this in reverse. Each test writes keys of
 * section ANEXO_5 as needed, opens the screen with the btnRelOutros button, reads or types values
 * in its edits, and reads the keys again after the screen closes, since closing writes them back.
 * While the screen is open FrmRelOutros points to it; after closing it is null.
 */
#include "AnexoFixture.h"
#include "FixtureInstallation.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "ModalWindows.h"
#include "ProgramScreens.h"
#include "controls/TEvNumEdit.h"
#include "platform/fs/WindowsPath.h"
#include "platform/ini/IniFile.h"
#include "platform/report/ReportPreview.h"
#include "reports/screens/AnexoFiltro.h"
#include "reports/screens/TFrmRelOutros.h"
#include "shell/KovalParamIni.h"
#include "shell/MainWindowData.h"
#include "shell/ModuleCatalog.h"
#include "shell/ProgramFolder.h"
#include "shell/TFrmPrincipalRS.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// readClient returns a fixed year and municipality name and ensureParameterRow does nothing, so
// the window's client data comes from here.
class SampleMainWindowData : public MainWindowData
{
public:
    void ensureParameterRow() override { }
    ClientSummary readClient() override
    {
        return {u"2019"_s, u"PREFEITURA MUNICIPAL DE SÃO JOÃO DA AÇÃO"_s};
    }
};

const QString secao = u"ANEXO_5"_s;

// The "Outros" screen over the annex V sample (tests/fixtures/anexo5.sql): 12.000 inhabitants
// in the client record, the revenue and pay totals of the script.
class Anexo5ScreenTest : public testing::Test
{
protected:
    Anexo5ScreenTest()
        : m_fixture(FiscalDatabases::PreviousYear::Absent, {u"basic.sql"_s, u"anexo5.sql"_s})
    { }

    void SetUp() override
    {
        // Set to the fixture's dm before the window is built; TearDown sets it back to null.
        dm = &m_fixture.dm;
        // KOVALPARAM.INI lives in the year's data folder of the installation's VESKA.INI.
        const QString root = TestEnvironment::newFolder();
        m_installation = std::make_unique<FixtureInstallation>(root + u"/PROGRAMA/"_s, root,
                                                               TestEnvironment::fixturesFolder());
        // The year 2019 selects the data folder that holds KOVALPARAM.INI.
        m_installation->setIniValue(u"ano"_s, u"2019"_s);
        ProgramFolder::setPath(m_installation->programFolder());
        // KovalParamIni::path gives a Windows-style path that toLocal turns into a local one; its
        // folder is created so tests can write the file before the screen opens.
        QDir().mkpath(QFileInfo(WindowsPath::toLocal(KovalParamIni::path())).path());
        // TearDown removes these factories with ModuleCatalog::clearFactories, so each test
        // registers them afresh.
        ProgramScreens::registerAll();
        m_window = std::make_unique<TFrmPrincipalRS>(m_data);
        m_window->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // Reverse of SetUp: the window is destroyed before the factories, the program folder and
        // the installation are cleared.
        m_window.reset();
        ModuleCatalog::clearFactories();
        ProgramFolder::reset();
        m_installation.reset();
        dm = nullptr;
    }

    QMdiSubWindow *openOutros()
    {
        // The click opens the screen; processEvents lets the sub-window be created and activated
        // before the area's current one is taken.
        m_window->findChild<QToolButton *>(u"btnRelOutros"_s)->click();
        QCoreApplication::processEvents();
        return m_window->findChild<QMdiArea *>()->currentSubWindow();
    }

    // Replaces the edit's whole text: select all and Delete empty it, then each character is
    // typed. The focus-out event is sent by hand so the edit handles the end of typing as when the
    // user leaves it.
    static void type(TEvNumEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QFocusEvent focusOut(QEvent::FocusOut);
        QApplication::sendEvent(edit, &focusOut);
    }

    // Clicks the list's row; returns the texts of the preview's pages.
    static QString printRow(QTreeWidget *list)
    {
        QString texts;
        // whenOpened runs the lambda once the preview opens modally; it copies every text of every
        // page, one per line, and reject closes the preview so the click below returns.
        ModalWindows::whenOpened<ReportPreview>(u"the preview"_s, [&texts](ReportPreview &preview) {
            for (const Page &page : preview.pageModel().pages)
                for (const PageText &text : page.texts)
                    texts += text.text + u'\n';
            preview.reject();
        });
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(0)).center());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return texts;
    }

    AnexoFixture m_fixture;
    std::unique_ptr<FixtureInstallation> m_installation;
    // m_data is declared before m_window, so it is built first and destroyed after the window that
    // receives it.
    SampleMainWindowData m_data;
    std::unique_ptr<TFrmPrincipalRS> m_window;
};

TEST_F(Anexo5ScreenTest, TypedParametersPrintTheAnnexAndAreKept)
{
    {
        // The block ends the IniFile's life before the screen opens and reads the file.
        IniFile ini(KovalParamIni::path());
        ASSERT_TRUE(ini.WriteString(secao, u"HABITANTES"_s, u"0"_s))
                << ini.fileName().toStdString() << ini.errorString().toStdString();
        // Thirteen items, one per month plus the 13th, each ended by ';'; the dots are read as
        // decimal separators, giving 10,01 and 25322,25 in the edits.
        ASSERT_TRUE(
                ini.WriteString(secao, u"QUADRO1_A"_s, u"10.01;25322.25;0;0;0;0;0;0;0;0;0;0;0;"_s));
        // Three items, the last not a number: the screen warns once yet still opens, edit 1 shows
        // 2,00 and edit 2 shows 0,00.
        ASSERT_TRUE(ini.WriteString(secao, u"QUADRO1_C"_s, u"1,00;2,00;abc"_s));
    }
    RecordingMessageSink messages;
    QMdiSubWindow *child = openOutros();
    ASSERT_NE(FrmRelOutros, nullptr);
    EXPECT_EQ(child->widget(), FrmRelOutros);
    EXPECT_TRUE(child->isMaximized());
    EXPECT_EQ(FrmRelOutros->PageControl1->currentIndex(), 0);
    EXPECT_EQ(FrmRelOutros->PageControl1->tabText(1), u"Parâmetros"_s);
    // The form: the filter and the list on "Anexos", the population whole, the amounts in cents.
    auto *list = FrmRelOutros->findChild<QTreeWidget *>(u"ListView1"_s);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->headerItem()->text(0), u"LISTA DE ANEXOS"_s);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), TdmRelOutros::titulo);
    QWidget *anexos = FrmRelOutros->PageControl1->widget(0);
    EXPECT_TRUE(anexos->isAncestorOf(list));
    EXPECT_TRUE(anexos->isAncestorOf(FrmRelOutros->findChild<AnexoFiltro *>()));
    EXPECT_EQ(FrmRelOutros->edHabitantes->decimals(), 0);
    for (size_t month = 0; month < 13; ++month) {
        EXPECT_EQ(FrmRelOutros->edSubsDepEstadual[month]->decimals(), 2) << month;
        EXPECT_EQ(FrmRelOutros->edSubsFixVereador[month]->decimals(), 2) << month;
    }
    // One warning, naming the key with the short and bad list; the screen opens.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(u"QUADRO1_C"_s));
    // A population of 0 takes the client record's.
    EXPECT_EQ(FrmRelOutros->edHabitantes->text(), u"12000"_s);
    EXPECT_EQ(FrmRelOutros->edSubsDepEstadual[1]->text(), u"25322,25"_s);
    EXPECT_EQ(FrmRelOutros->edSubsFixVereador[1]->text(), u"2,00"_s);
    EXPECT_EQ(FrmRelOutros->edSubsFixVereador[2]->text(), u"0,00"_s);

    FrmRelOutros->PageControl1->setCurrentIndex(1);
    // The typed values, on the "Parâmetros" tab, replace what was read: 600000 inhabitants, and 8
    // and 15000 for January and February of column C.
    type(FrmRelOutros->edHabitantes, u"600000"_s);
    type(FrmRelOutros->edSubsFixVereador[0], u"8"_s);
    type(FrmRelOutros->edSubsFixVereador[1], u"15000"_s);
    FrmRelOutros->PageControl1->setCurrentIndex(0);

    // The row has no icon until it has been printed.
    EXPECT_TRUE(list->topLevelItem(0)->icon(0).isNull());
    // At 600000 inhabitants B is 75 % of A: 10,01 × 0,75 = 7,5075 prints 7,51 and 8,00 - 7,51 =
    // 0,49. Each expected text must fill a whole line of the preview.
    const QString texts = printRow(list);
    for (const QString &expected :
         {u"75% sobre (A)"_s, u"10,01"_s, u"7,51"_s, u"0,49"_s, u"25.322,25"_s, u"18.991,69"_s,
          u"15.000,00"_s, u"13.500,00"_s, u"14.000,00"_s, u"6.760,00"_s, u"7.160,00"_s, u"700,00"_s,
          u"51,14%"_s})
        EXPECT_TRUE(texts.contains(u'\n' + expected + u'\n')) << expected.toStdString();
    EXPECT_FALSE(list->topLevelItem(0)->icon(0).isNull());

    // The screen's own close saves the values; the deferred delete then destroys it and
    // FrmRelOutros becomes null.
    child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmRelOutros, nullptr);
    const IniFile ini(KovalParamIni::path());
    EXPECT_EQ(ini.ReadString(secao, u"HABITANTES"_s, {}), u"600000"_s);
    // Written back with decimal commas and two decimals, 13 items each ended by ';', the values
    // read unchanged.
    EXPECT_EQ(ini.ReadString(secao, u"QUADRO1_A"_s, {}),
              u"10,01;25322,25;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;"_s);
    // The typed 8 and 15000 replace 1,00 and 2,00, and the unreadable "abc" and the missing months
    // become 0,00.
    EXPECT_EQ(ini.ReadString(secao, u"QUADRO1_C"_s, {}),
              u"8,00;15000,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;"_s);
}

// Ending the program by closing its main window closes the open screen through its own close,
// which keeps what was typed.
TEST_F(Anexo5ScreenTest, ClosingTheMainWindowKeepsWhatWasTyped)
{
    RecordingMessageSink messages;
    openOutros();
    ASSERT_NE(FrmRelOutros, nullptr);
    FrmRelOutros->PageControl1->setCurrentIndex(1);
    type(FrmRelOutros->edHabitantes, u"31500"_s);
    type(FrmRelOutros->edSubsDepEstadual[2], u"1234,5"_s);
    type(FrmRelOutros->edSubsFixVereador[12], u"987"_s);

    // close returns true: the main window accepts closing while the screen is still open.
    EXPECT_TRUE(m_window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(FrmRelOutros, nullptr);
    const IniFile ini(KovalParamIni::path());
    EXPECT_EQ(ini.ReadString(secao, u"HABITANTES"_s, {}), u"31500"_s);
    // Index 2 is the third item, so two zeros precede 1234,50 and ten follow.
    EXPECT_EQ(ini.ReadString(secao, u"QUADRO1_A"_s, {}),
              u"0,00;0,00;1234,50;"_s + u"0,00;"_s.repeated(10));
    EXPECT_EQ(ini.ReadString(secao, u"QUADRO1_C"_s, {}), u"0,00;"_s.repeated(12) + u"987,00;"_s);
}

// Opening and closing at once writes back what was read, re-formatted.
TEST_F(Anexo5ScreenTest, ClosingRightAfterOpeningWritesBackWhatWasRead)
{
    {
        IniFile ini(KovalParamIni::path());
        ASSERT_TRUE(ini.WriteString(secao, u"HABITANTES"_s, u"45000"_s));
        // 13.5 is the 13th item and comes back as 13,50.
        ASSERT_TRUE(ini.WriteString(secao, u"QUADRO1_A"_s, u"1;2;3;4;5;6;7;8;9;10;11;12;13.5;"_s));
    }
    RecordingMessageSink messages;
    QMdiSubWindow *child = openOutros();
    child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // QUADRO1_C was never written, yet no warning appears: a missing key reads as thirteen zeros,
    // unlike the short list of the first test.
    EXPECT_TRUE(messages.texts().isEmpty());
    const IniFile ini(KovalParamIni::path());
    EXPECT_EQ(ini.ReadString(secao, u"HABITANTES"_s, {}), u"45000"_s);
    EXPECT_EQ(ini.ReadString(secao, u"QUADRO1_A"_s, {}),
              u"1,00;2,00;3,00;4,00;5,00;6,00;7,00;8,00;9,00;10,00;11,00;12,00;13,50;"_s);
    EXPECT_EQ(ini.ReadString(secao, u"QUADRO1_C"_s, {}), u"0,00;"_s.repeated(13));
}

} // namespace
