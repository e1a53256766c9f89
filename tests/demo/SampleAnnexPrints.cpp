/*
 * Drives the main window over a freshly built sample municipality to print annexes as a user
 * would, keeping each preview's page model in a map keyed by the annex's name. The constructor
 * builds the sample, points the program folder and the global dm at it, then opens screens through
 * their side-bar buttons. printFromDialog and printFromList register ModalWindows handlers before
 * the click that opens the modal window. printModules calls two report modules directly and stores
 * their layouts through keep. The global state is reset before the recorded messages are required
 * to be empty.
 */
#include "SampleAnnexPrints.h"
#include "ModalWindows.h"

#include "googletest.h"

#include "RecordingMessageSink.h"

#include "ProgramScreens.h"
#include "SampleMunicipality.h"

#include "controls/TEvNumEdit.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPreview.h"
#include "reports/TDM_RGF_ANEXO1.h"
#include "reports/TDM_RREO_ANEXO3.h"
#include "reports/screens/TFrmAnexosLC101.h"
#include "reports/screens/TFrmRelOutros.h"
#include "shell/MainWindowData.h"
#include "shell/ModuleCatalog.h"
#include "shell/ProgramFolder.h"
#include "shell/TFrmPrincipalRS.h"
#include "shell/Tdm.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// Replaces the parameter-row step with a no-op and returns an empty client summary, so the main
// window can be built with no further setup.
class NoMainWindowData : public MainWindowData
{
public:
    void ensureParameterRow() override { }
    ClientSummary readClient() override { return {}; }
};

// Clicks the centre of the row's visual rectangle, so the list reacts as it would to a real mouse
// click; the row must be a visible top-level item.
void clickRow(QTreeWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(row)).center());
}

// Replaces the text key by key, then sends a focus-out event explicitly, as if the user had left
// the field.
void type(TEvNumEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(edit, &focusOut);
}

// The boxes of a dialog that asks for a month or a period, set to March or to the first period.
void choosePeriod(QDialog &dialog)
{
    for (QComboBox *box : dialog.findChildren<QComboBox *>()) {
        // Only boxes with no current choice and at least one item are set; a month box listing
        // "01".."12" gets the item starting "03", and a box with no such item gets its first item.
        if (box->currentIndex() >= 0 || box->count() == 0)
            continue;
        const int march = box->findText(u"03"_s, Qt::MatchStartsWith);
        box->setCurrentIndex(march >= 0 ? march : 0);
    }
}

// The preview that the next modal step opens (after its wait form, if any), read and closed.
void keepPreview(PageModel *pages)
{
    // Stores the page model through the pointer, then rejects the preview so its modal loop
    // returns to the caller.
    ModalWindows::whenOpened<ReportPreview>(u"the preview"_s, [pages](ReportPreview &preview) {
        *pages = preview.pageModel();
        preview.reject();
    });
}

} // namespace

SampleAnnexPrints::SampleAnnexPrints(const QString &folder)
{
    SampleMunicipality sample(folder, QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                              QStringLiteral(ZOBRIA_DEMO_DIR));
    EXPECT_TRUE(sample.build({.months = 3, .entities = 2, .rowsPerMonth = 2, .tenders = 1}));
    ProgramFolder::setPath(folder);
    RecordingMessageSink messages;
    {
        Tdm data;
        // Screens reach the data through the global dm, which points at this stack object; it is
        // reset to null before data is destroyed at the end of the block.
        dm = &data;
        ProgramScreens::registerAll();
        NoMainWindowData windowData;
        TFrmPrincipalRS window(windowData);
        window.show();
        window.findChild<QToolButton *>(u"btnRelLC101"_s)->click();
        EXPECT_NE(FrmAnexosLC101, nullptr);
        // If the button created no form, the EXPECT above records the failure and these prints are
        // skipped.
        if (FrmAnexosLC101) {
            printFromDialog(u"RREO IV"_s, [] { clickRow(FrmAnexosLC101->LstRREO, 1); });
            // Switches to the RGF tab; row i of LstRGF is printed as rgf[i], so row 0 is "RGF II".
            FrmAnexosLC101->PageControl->setCurrentIndex(1);
            const QStringList rgf {u"RGF II"_s, u"RGF III"_s, u"RGF IV"_s,
                                   u"RGF V"_s,  u"RGF VI"_s,  u"RGF VII"_s};
            for (int row = 0; row < rgf.size(); ++row)
                printFromDialog(rgf[row], [row] { clickRow(FrmAnexosLC101->LstRGF, row); });
        }
        window.findChild<QToolButton *>(u"btnRelOutros"_s)->click();
        // Runs the events the click posted before FrmRelOutros is checked.
        QCoreApplication::processEvents();
        EXPECT_NE(FrmRelOutros, nullptr);
        if (FrmRelOutros) {
            FrmRelOutros->PageControl1->setCurrentIndex(1);
            type(FrmRelOutros->edHabitantes, u"10001"_s);
            type(FrmRelOutros->edSubsDepEstadual[1], u"25322,25"_s);
            type(FrmRelOutros->edSubsFixVereador[1], u"9999,99"_s);
            // Returns to the first tab, whose ListView1 row 0 is printed as "Outros V".
            FrmRelOutros->PageControl1->setCurrentIndex(0);
            printFromList(u"Outros V"_s, [] { clickRow(FrmRelOutros->ListView1, 0); });
        }
        printScreenRows(window, u"btnRelEnsino"_s, {u"Ensino I"_s, u"Ensino II"_s});
        printScreenRows(window, u"btnRelSaude"_s, {u"Saúde III"_s});
        printModules(data);
        window.findChild<QMdiArea *>()->closeAllSubWindows();
        // Destroys the closed forms now, while dm still points at data.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dm = nullptr;
    }
    ModuleCatalog::clearFactories();
    ProgramFolder::reset();
    // Any message shown while printing fails the test, with every text in the failure output.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

void SampleAnnexPrints::printFromDialog(const QString &name, const std::function<void()> &click)
{
    // operator[] adds an empty entry; std::map nodes do not move, so the pointer stays valid when
    // later names are added.
    PageModel *pages = &m_pages[name];
    // Runs once the dialog shows: the preview handler is armed before BtnImprimir is clicked,
    // because the preview opens modally inside that click.
    ModalWindows::whenShown(u"the dialog of "_s + name, [pages](QDialog &dialog) {
        choosePeriod(dialog);
        keepPreview(pages);
        dialog.findChild<QPushButton *>(u"BtnImprimir"_s)->click();
        dialog.reject();
    });
    click();
    // Deletes the closed dialog and preview before the next print starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pages->pages.isEmpty()) << name.toStdString();
}

void SampleAnnexPrints::printFromList(const QString &name, const std::function<void()> &click)
{
    PageModel *pages = &m_pages[name];
    keepPreview(pages);
    click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pages->pages.isEmpty()) << name.toStdString();
}

void SampleAnnexPrints::printScreenRows(QWidget &window, const QString &button,
                                        const QStringList &names)
{
    window.findChild<QToolButton *>(button)->click();
    QCoreApplication::processEvents();
    QMdiSubWindow *screen = window.findChild<QMdiArea *>()->currentSubWindow();
    // ASSERT returns only from this method, so the constructor goes on with the next screen.
    ASSERT_NE(screen, nullptr) << button.toStdString();
    auto *list = screen->widget()->findChild<QTreeWidget *>(u"ListView1"_s);
    ASSERT_NE(list, nullptr) << button.toStdString();
    for (int row = 0; row < names.size(); ++row)
        printFromList(names[row], [list, row] { clickRow(list, row); });
}

void SampleAnnexPrints::printModules(Tdm &data)
{
    const QString march = u"03"_s;
    TDM_RREO_ANEXO3 rreo(data.Conexao, data.ConexaoAnt, march, u"S"_s, true, 1, false, false);
    // Each module must calculate before IMPRIMIR, which hands its report to the callback from
    // keep.
    EXPECT_TRUE(rreo.CALCULA_ANEXO3(QString(), false));
    rreo.IMPRIMIR(keep(u"RREO III módulo"_s));
    TDM_RGF_ANEXO1 rgf(data.Conexao, data.ConexaoAnt, data.ConexaoPCASP, u"S"_s, march, true, 1,
                       false, false, false, u"C"_s, QString(), QString());
    EXPECT_TRUE(rgf.CALCULA_ANEXO_RGF1(false));
    rgf.IMPRIMIR(keep(u"RGF I módulo"_s));
    for (const QString &name : {u"RREO III módulo"_s, u"RGF I módulo"_s})
        EXPECT_FALSE(m_pages[name].pages.isEmpty()) << name.toStdString();
}

std::function<void(Report &)> SampleAnnexPrints::keep(const QString &name)
{
    return [this, name](Report &report) {
        // Lays the report out with the same house settings that the tests pass to the spreadsheet
        // exporter.
        report.settings() = houseReportSettings();
        m_pages[name] = ReportLayout::layout(report);
    };
}
