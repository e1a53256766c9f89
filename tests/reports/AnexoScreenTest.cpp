#include "AnexoFixture.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "ModalWindows.h"
#include "ProgramScreens.h"
#include "WaitBound.h"
#include "controls/TEvDateEdit.h"
#include "platform/report/ReportPreview.h"
#include "reports/screens/AnexoFiltro.h"
#include "reports/screens/TFrmAnexosLC101.h"
#include "reports/screens/TFrmRelEnsino.h"
#include "reports/screens/TFrmRelSaude.h"
#include "shell/MainWindowData.h"
#include "shell/ModuleCatalog.h"
#include "shell/ProgramFolder.h"
#include "shell/TFrmPrincipalRS.h"
#include "shell/TfrmAguardeVista.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

class SampleMainWindowData : public MainWindowData
{
public:
    void ensureParameterRow() override { }
    ClientSummary readClient() override
    {
        return {u"2019"_s, u"PREFEITURA MUNICIPAL DE SÃO JOÃO DA AÇÃO"_s};
    }
};

class AnexoScreenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        dm = &m_fixture.dm;
        ProgramFolder::setPath(TestEnvironment::newFolder() + u'/');
        ProgramScreens::registerAll();
        m_window = std::make_unique<TFrmPrincipalRS>(m_data);
        m_window->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        m_window.reset();
        ModuleCatalog::clearFactories();
        ProgramFolder::reset();
        dm = nullptr;
    }

    QMdiSubWindow *open(const char *buttonName)
    {
        m_window->findChild<QToolButton *>(QString::fromLatin1(buttonName))->click();
        QCoreApplication::processEvents();
        return m_window->findChild<QMdiArea *>()->currentSubWindow();
    }

    static void leave(QLineEdit *edit)
    {
        QFocusEvent focusOut(QEvent::FocusOut);
        QApplication::sendEvent(edit, &focusOut);
    }

    // Clicks the list row; the preview that opens is closed after its page count is read.
    static int printRow(QTreeWidget *list, int row)
    {
        int pages = -1;
        ModalWindows::whenOpened<ReportPreview>(u"the preview"_s, [&pages](ReportPreview &preview) {
            pages = int(preview.pageModel().pages.size());
            preview.reject();
        });
        QTreeWidgetItem *item = list->topLevelItem(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return pages;
    }

    AnexoFixture m_fixture;
    SampleMainWindowData m_data;
    std::unique_ptr<TFrmPrincipalRS> m_window;
};

// Each report screen clicked in the side bar opens as the PAD and LicitaCon screens do:
// maximised with no title bar of its own (whose buttons or double click would shrink it), the
// screen filling the whole MDI area.
TEST_F(AnexoScreenTest, SideBarOpensEveryReportScreenFillingTheArea)
{
    RecordingMessageSink messages; // the "Outros" screen may warn about its saved parameters
    auto *area = m_window->findChild<QMdiArea *>();
    for (const char *name : {"btnRelLC101", "btnRelEnsino", "btnRelSaude", "btnRelOutros"}) {
        auto *button = m_window->findChild<QToolButton *>(QString::fromLatin1(name));
        ASSERT_TRUE(button->isVisible()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        QMdiSubWindow *child = area->currentSubWindow();
        ASSERT_NE(child, nullptr) << name;
        EXPECT_EQ(area->subWindowList().size(), 1) << name;
        EXPECT_TRUE(child->isMaximized()) << name;
        EXPECT_EQ(child->geometry(), area->viewport()->rect()) << name;
        EXPECT_EQ(child->widget()->geometry(), area->viewport()->rect()) << name;
    }
}

// The rows of every list of annexes are as tall as the LC 101 menu's, with room for accented
// capitals ("REFERENTES À EDUCAÇÃO") above the text and below the row before.
TEST_F(AnexoScreenTest, EveryListOfAnnexesHasRowsAsTallAsTheLc101Menu)
{
    RecordingMessageSink messages; // the "Outros" screen may warn about its saved parameters
    open("btnRelLC101");
    ASSERT_NE(FrmAnexosLC101, nullptr);
    QTreeWidget *menu = FrmAnexosLC101->LstRREO;
    const int lc101 = menu->visualItemRect(menu->topLevelItem(0)).height();
    for (const char *name : {"btnRelEnsino", "btnRelSaude", "btnRelOutros"}) {
        QMdiSubWindow *child = open(name);
        ASSERT_NE(child, nullptr) << name;
        auto *list = child->widget()->findChild<QTreeWidget *>(u"ListView1"_s);
        ASSERT_NE(list, nullptr) << name;
        const int capitals = QFontMetrics(list->font()).boundingRect(u"ÀÉÇÃÕÍ"_s).height();
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const int height = list->visualItemRect(list->topLevelItem(row)).height();
            EXPECT_EQ(height, lc101) << name << " " << row;
            EXPECT_GE(height, capitals + 4) << name << " " << row;
        }
    }
}

TEST_F(AnexoScreenTest, EnsinoTakesTheEntityAndPrintsAnexoI)
{
    QMdiSubWindow *child = open("btnRelEnsino");
    ASSERT_NE(FrmRelEnsino, nullptr);
    EXPECT_EQ(child->widget(), FrmRelEnsino);
    EXPECT_TRUE(child->isMaximized());
    auto *filtro = FrmRelEnsino->findChild<AnexoFiltro *>();
    QLineEdit *edEmpresa = filtro->edEmpresa;

    QTest::keyClicks(edEmpresa, u"1 OR 1=1"_s);
    // Only the digits reach the edit.
    EXPECT_EQ(edEmpresa->text(), u"111"_s);

    // An unknown number opens the picker; its OK fills the edit.
    bool pickerShown = false;
    ModalWindows::whenShown(u"the entity picker"_s, [&pickerShown](QDialog &picker) {
        pickerShown = picker.windowTitle() == u"Pesquisa de Empresas"_s;
        QTest::keyClick(picker.findChild<QTableView *>(u"gridpesquisa"_s), Qt::Key_Return);
    });
    leave(edEmpresa);
    EXPECT_TRUE(pickerShown);
    EXPECT_EQ(edEmpresa->text(), u"1"_s);

    leave(edEmpresa);
    EXPECT_EQ(filtro->lblNome->text(), u"PREFEITURA MUNICIPAL"_s);

    auto *list = FrmRelEnsino->findChild<QTreeWidget *>(u"ListView1"_s);
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_TRUE(list->topLevelItem(0)->icon(0).isNull());
    EXPECT_EQ(printRow(list, 0), 1);
    EXPECT_FALSE(list->topLevelItem(0)->icon(0).isNull());
    EXPECT_TRUE(list->topLevelItem(1)->icon(0).isNull());
    EXPECT_TRUE(FrmRelEnsino->findChildren<TfrmAguardeVista *>().isEmpty());
}

TEST_F(AnexoScreenTest, SaudePrintsAnexoIIIForThePeriod)
{
    QMdiSubWindow *child = open("btnRelSaude");
    ASSERT_NE(FrmRelSaude, nullptr);
    EXPECT_TRUE(child->isMaximized());
    auto *filtro = FrmRelSaude->findChild<AnexoFiltro *>();
    filtro->dtIni->setDateText(u"01/03/2019"_s);
    auto *list = FrmRelSaude->findChild<QTreeWidget *>(u"ListView1"_s);
    EXPECT_EQ(list->topLevelItem(0)->text(0),
              u"ANEXO III - ÍNDICES CONSTITUCIONAIS REFERENTES À SAÚDE (ASPS)"_s);
    EXPECT_EQ(printRow(list, 0), 1);
    EXPECT_FALSE(list->topLevelItem(0)->icon(0).isNull());
}

// Clicks into a date edit, clears it and types the digits as a clerk does.
void typeDate(TEvDateEdit *edit, const char *digits)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::fromLatin1(digits));
}

// A period outside the accounting year or reversed is refused with the export screens' message
// before anything is read: no preview, no printed mark; an empty date still stands for the
// year's first or last day.
TEST_F(AnexoScreenTest, AnImpossiblePeriodIsRefusedBeforeAnythingIsRead)
{
    RecordingMessageSink messages;
    struct Case
    {
        const char *from;
        const char *to;
    };
    const Case cases[] = {
            {"31122019", "01012019"}, {"01012026", ""}, {"", "05012026"}, {"01012018", "31012019"}};
    const QString refusal = u"Período Inválido! Informe datas do Exercício (2019) com a data "
                            u"inicial menor ou igual à final."_s;
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get(), WaitBound::milliseconds));
    open("btnRelEnsino");
    auto *filtro = FrmRelEnsino->findChild<AnexoFiltro *>();
    auto *list = FrmRelEnsino->findChild<QTreeWidget *>(u"ListView1"_s);
    for (const Case &c : cases) {
        typeDate(filtro->dtIni, c.from);
        typeDate(filtro->dtFim, c.to);
        const qsizetype shown = messages.messages().size();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(0)).center());
        EXPECT_EQ(messages.texts().mid(shown), QStringList {refusal}) << c.from << "-" << c.to;
        EXPECT_TRUE(list->topLevelItem(0)->icon(0).isNull());
    }

    // The annex IV dialog of the LC 101 menu refuses the same way.
    open("btnRelLC101");
    QStringList shownByAnexo4;
    ModalWindows::whenShown(u"the annex IV dialog"_s, [&](QDialog &dialog) {
        auto *periodo = dialog.findChild<AnexoFiltro *>();
        typeDate(periodo->dtIni, "31122019");
        typeDate(periodo->dtFim, "01012019");
        const qsizetype shown = messages.messages().size();
        QTest::mouseClick(dialog.findChild<QPushButton *>(u"BtnImprimir"_s), Qt::LeftButton);
        shownByAnexo4 = messages.texts().mid(shown);
        dialog.reject();
    });
    QTreeWidget *rreo = FrmAnexosLC101->LstRREO;
    QTest::mouseClick(rreo->viewport(), Qt::LeftButton, {},
                      rreo->visualItemRect(rreo->topLevelItem(1)).center());
    EXPECT_EQ(shownByAnexo4, QStringList {refusal});
}

// An unknown entity number opens the picker; its "Voltar" leaves the number empty, so that
// leaving the edit again opens nothing, on each screen with the entity filter.
TEST_F(AnexoScreenTest, AnUnknownEntityIsClearedWhenThePickerIsLeft)
{
    RecordingMessageSink messages; // the "Outros" screen may warn about its saved parameters
    for (const char *screen : {"btnRelEnsino", "btnRelSaude", "btnRelOutros"}) {
        // Active again after the picker of the screen before.
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get(), WaitBound::milliseconds));
        QMdiSubWindow *child = open(screen);
        QLineEdit *edEmpresa = child->widget()->findChild<AnexoFiltro *>()->edEmpresa;
        int pickerShown = 0;
        ModalWindows::whenShown(u"the entity picker"_s, [&pickerShown](QDialog &picker) {
            ++pickerShown;
            QTest::mouseClick(picker.findChild<QPushButton *>(u"BitBtn1"_s), Qt::LeftButton);
        });
        QTest::mouseClick(edEmpresa, Qt::LeftButton);
        QTest::keyClicks(edEmpresa, u"99"_s);
        QTest::keyClick(edEmpresa, Qt::Key_Tab);
        EXPECT_EQ(pickerShown, 1) << screen;
        EXPECT_EQ(edEmpresa->text(), QString()) << screen;
        QTest::mouseClick(edEmpresa, Qt::LeftButton);
        QTest::keyClick(edEmpresa, Qt::Key_Tab);
        EXPECT_EQ(pickerShown, 1) << screen;
    }
}

// The menu opens maximised on its RREO tab; its rows open the program's dialogs, or the
// placeholder for a dialog the program does not have.
TEST_F(AnexoScreenTest, Lc101OpensTheMenuWhoseRowsOpenTheirDialogs)
{
    QMdiSubWindow *child = open("btnRelLC101");
    ASSERT_NE(FrmAnexosLC101, nullptr);
    EXPECT_EQ(child->widget(), FrmAnexosLC101);
    EXPECT_TRUE(child->isMaximized());
    EXPECT_EQ(FrmAnexosLC101->PageControl->currentIndex(), 0);
    const auto openedBy = [](QTreeWidget *list, int row) {
        QString name;
        ModalWindows::whenShown(u"the annex dialog"_s, [&name](QDialog &dialog) {
            name = dialog.objectName();
            dialog.reject();
        });
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(row)).center());
        return name;
    };
    EXPECT_EQ(openedBy(FrmAnexosLC101->LstRREO, 0), u"TFrmRREO_RCL_Anexo3"_s);
    EXPECT_EQ(openedBy(FrmAnexosLC101->LstRREO, 1), u"TFrmAnexo4"_s);
    FrmAnexosLC101->PageControl->setCurrentIndex(1);
    EXPECT_EQ(openedBy(FrmAnexosLC101->LstRGF, 0), u"TFrmRGF01_ENTE"_s);
    EXPECT_EQ(openedBy(FrmAnexosLC101->LstRGF, 4), u"TFrmRGF_OperCredito"_s);
    EXPECT_EQ(openedBy(FrmAnexosLC101->LstRGF, 5), u"TFrmRGF_Restos"_s);

    child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmAnexosLC101, nullptr);
}

} // namespace
