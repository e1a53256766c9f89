/*
 * Drives the LC 101 annex menu and the annex IV dialog through their widgets with QTest. The menu
 * tests build the menu over an AnexoDialogsLC101 in which every form's factory makes a bare
 * QDialog named after the form and appends that name to the fixture's opened list, so each click
 * can be checked against the form it reached. ModalWindows::whenShown is armed before each click,
 * and its handler rejects the dialog the click shows. The annex IV tests load basic.sql and
 * anexo4.sql into an AnexoFixture, fix the date edits' clock to one day, and count the reports the
 * dialog hands to the fixture for printing.
 */
#include "AnexoFixture.h"
#include "googletest.h"

#include "ModalWindows.h"
#include "WaitBound.h"
#include "controls/EditButton.h"
#include "controls/TEvDateEdit.h"
#include "reports/screens/AnexoDialogsLC101.h"
#include "reports/screens/AnexoFiltro.h"
#include "reports/screens/GradientTitle.h"
#include "reports/screens/TFrmAnexo4.h"
#include "reports/screens/TFrmAnexosLC101.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <iostream>

using namespace Qt::Literals::StringLiterals;

namespace {

using Form = AnexoDialogsLC101::Form;

// Clicks the centre of the row's visual rect in viewport coordinates, where the tree maps a press
// back to its item; row must be an existing top-level index.
void clickRow(QTreeWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(row)).center());
}

// A row counts as ticked when its first column carries an icon; the menu tests expect no icon
// before a row's dialog is opened and one after.
bool ticked(QTreeWidget *list, int row)
{
    return !list->topLevelItem(row)->icon(0).isNull();
}

class AnexosLC101Test : public testing::Test
{
protected:
    // Every form opens a dialog named after it, which records its opening.
    AnexoDialogsLC101 fakeDialogs()
    {
        AnexoDialogsLC101 dialogs;
        // Registers every form index from 0 to formCount - 1, so no form falls back to the
        // placeholder dialog that the last menu test opens with an empty registry.
        for (int index = 0; index < AnexoDialogsLC101::formCount; ++index) {
            const auto form = Form(index);
            // The factory captures this, so names go into the fixture's opened list; the dialog is
            // a child of the parent the menu passes, which is why the first test can look for
            // leftover dialogs among the menu's children.
            dialogs.registerDialog(form, [this, form](QWidget *parent) {
                auto *dialog = new QDialog(parent);
                dialog->setObjectName(AnexoDialogsLC101::formName(form));
                opened << dialog->objectName();
                return dialog;
            });
        }
        return dialogs;
    }

    // Clicks the row; its dialog is closed without printing.
    void openAndClose(QTreeWidget *list, int row)
    {
        // Armed before the click so the handler is waiting when the click shows the dialog; reject
        // closes it without printing.
        ModalWindows::whenShown(u"the annex dialog"_s, [](QDialog &dialog) { dialog.reject(); });
        clickRow(list, row);
    }

    // Object names of the dialogs in the order their factories ran, one entry per open, so opening
    // a form twice would list it twice.
    QStringList opened;
};

TEST_F(AnexosLC101Test, EachRowOpensItsDialogAndIsTickedAfterwards)
{
    TFrmAnexosLC101 menu(fakeDialogs());
    menu.resize(900, 500);
    menu.show();
    EXPECT_EQ(menu.PageControl->currentIndex(), 0);
    EXPECT_EQ(menu.PageControl->tabText(0), u"RREO"_s);
    EXPECT_EQ(menu.PageControl->tabText(1), u"RGF"_s);
    EXPECT_EQ(menu.LstRREO->topLevelItem(1)->text(0), u"ANEXO IV"_s);
    EXPECT_EQ(menu.LstRGF->topLevelItem(0)->text(1), u"DEMONSTRATIVO DA DESPESA COM PESSOAL"_s);

    // The RREO list's two rows, checked before and after each click so each tick is seen to come
    // from that click.
    for (int row = 0; row < 2; ++row) {
        EXPECT_FALSE(ticked(menu.LstRREO, row));
        openAndClose(menu.LstRREO, row);
        EXPECT_TRUE(ticked(menu.LstRREO, row));
    }
    // Switches to the RGF tab so its list is the one shown before its six rows are clicked.
    menu.PageControl->setCurrentIndex(1);
    for (int row = 0; row < 6; ++row)
        openAndClose(menu.LstRGF, row);
    // Eight opens in click order: the two RREO forms, then the six RGF forms.
    EXPECT_EQ(opened,
              QStringList({u"TFrmRREO_RCL_Anexo3"_s, u"TFrmAnexo4"_s, u"TFrmRGF01_ENTE"_s,
                           u"TFrmRGFDispCaixa"_s, u"TFrmRGF_DividaConsolidada"_s,
                           u"TFrmRGF_Garantia"_s, u"TFrmRGF_OperCredito"_s, u"TFrmRGF_Restos"_s}));
    for (int row = 0; row < 6; ++row)
        EXPECT_TRUE(ticked(menu.LstRGF, row)) << row;
    // The dialogs are destroyed once closed.
    EXPECT_TRUE(menu.findChildren<QDialog *>().isEmpty());
}

// Ticking a row leaves every row where it was, so the next click lands on the row under the
// pointer; the rows have room for accented capitals and the list never scrolls sideways.
TEST_F(AnexosLC101Test, RowsKeepTheirPlaceAfterPrints)
{
    TFrmAnexosLC101 menu(fakeDialogs());
    menu.resize(900, 500);
    menu.show();
    menu.PageControl->setCurrentIndex(1);
    QTreeWidget *list = menu.LstRGF;
    // Records every row's rect before any print, to compare after the ticks add icons.
    QList<QRect> rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        rows << list->visualItemRect(list->topLevelItem(row));
    // A row must be at least four pixels taller than the font's line height, and at least as tall
    // as the icon, so adding the tick icon cannot grow the row and push the rows below it.
    EXPECT_GE(rows.first().height(), list->fontMetrics().height() + 4);
    EXPECT_GE(rows.first().height(), list->iconSize().height());

    // Rows 0, 1 and 4 open the first, second and fifth RGF forms, matching the three names
    // expected below.
    for (const int row : {0, 1, 4}) {
        openAndClose(list, row);
        EXPECT_EQ(list->visualItemRect(list->topLevelItem(row)), rows.at(row));
    }
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        EXPECT_EQ(list->visualItemRect(list->topLevelItem(row)), rows.at(row)) << row;
    EXPECT_EQ(opened,
              QStringList({u"TFrmRGF01_ENTE"_s, u"TFrmRGFDispCaixa"_s, u"TFrmRGF_OperCredito"_s}));
    // A horizontal scroll bar maximum of 0 means the columns fit the viewport, and section 0 at
    // position 0 means the list has not been scrolled sideways.
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(list->header()->sectionPosition(0), 0);
}

TEST_F(AnexosLC101Test, AClickBelowTheRowsOpensNothingAndAReopenedMenuHasNoTicks)
{
    {
        TFrmAnexosLC101 menu(fakeDialogs());
        menu.resize(900, 500);
        menu.show();
        const QRect last = menu.LstRREO->visualItemRect(menu.LstRREO->topLevelItem(1));
        // Clicks 40 pixels below the last RREO row, where no item lies, so no factory runs and no
        // row is ticked.
        QTest::mouseClick(menu.LstRREO->viewport(), Qt::LeftButton, {},
                          QPoint(last.center().x(), last.bottom() + 40));
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_FALSE(ticked(menu.LstRREO, 0));
        EXPECT_FALSE(ticked(menu.LstRREO, 1));
        // Leaves row 1 ticked and the RGF tab current: the state the reopened menu must not
        // inherit.
        openAndClose(menu.LstRREO, 1);
        menu.PageControl->setCurrentIndex(1);
    }
    TFrmAnexosLC101 reopened(fakeDialogs());
    reopened.show();
    EXPECT_EQ(reopened.PageControl->currentIndex(), 0);
    EXPECT_FALSE(ticked(reopened.LstRREO, 1));
}

TEST_F(AnexosLC101Test, AFormWithNoDialogOpensThePlaceholder)
{
    // No form is registered, so each row opens the placeholder, titled with the form's name and
    // carrying the lblAviso label.
    AnexoDialogsLC101 none;
    TFrmAnexosLC101 menu(none);
    menu.resize(900, 500);
    menu.show();
    menu.PageControl->setCurrentIndex(1);
    QString title;
    QString notice;
    ModalWindows::whenShown(u"the annex dialog"_s, [&title, &notice](QDialog &dialog) {
        title = dialog.windowTitle();
        notice = dialog.findChild<QLabel *>(u"lblAviso"_s)->text();
        dialog.reject();
    });
    clickRow(menu.LstRGF, 4);
    EXPECT_EQ(title, u"TFrmRGF_OperCredito"_s);
    EXPECT_EQ(notice, u"Este anexo ainda não está disponível."_s);
    // The row is ticked even though only the placeholder was shown.
    EXPECT_TRUE(ticked(menu.LstRGF, 4));
}

// The annex IV dialog driven through its widgets on tests/fixtures/anexo4.sql.
class Anexo4DialogTest : public testing::Test
{
protected:
    // No previous-year database is attached; the print callback hands each report to the fixture
    // and counts it in prints.
    Anexo4DialogTest()
        : fixture(FiscalDatabases::PreviousYear::Absent, {u"basic.sql"_s, u"anexo4.sql"_s})
        , dialog(fixture.dm, [this](Report &report) {
            fixture.print(report);
            ++prints;
        })
    {
        // Both date edits read the same fixed day, so completions that depend on today give 2019
        // on every run, as when a typed 3006 becomes 30/06/2019.
        dialog.filtro->dtIni->setClock([] { return QDate(2019, 12, 13); });
        dialog.filtro->dtFim->setClock([] { return QDate(2019, 12, 13); });
        dialog.show();
        dialog.activateWindow();
        // Keys and Alt shortcuts reach the dialog only through an active window; the wait is
        // bounded by WaitBound.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, WaitBound::milliseconds));
        edEmpresa = dialog.filtro->edEmpresa;
    }

    // Sends a FocusOut straight to the edit, the event on which the entity edit looks up its
    // number, without moving the focus anywhere.
    static void leave(QWidget *edit)
    {
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &focusOut);
    }

    AnexoFixture fixture;
    TFrmAnexo4 dialog;
    QLineEdit *edEmpresa = nullptr;
    int prints = 0;
};

TEST_F(Anexo4DialogTest, TheEntityEditTakesDigitsAndAnUnknownNumberOpensThePicker)
{
    EXPECT_EQ(dialog.PnTitulo->text(),
              u"Anexo IV - RECEITAS DE OPERAÇÕES DE CRÉDITO E DESPESAS DE CAPITAL"_s);
    // Only the digits of what is typed are kept: from 1 OR 1=1 the edit keeps 1, 1 and 1.
    QTest::keyClicks(edEmpresa, u"1 OR 1=1"_s);
    EXPECT_EQ(edEmpresa->text(), u"111"_s);

    bool pickerShown = false;
    // Entity 111 has no record, so leaving the edit shows the picker; the handler selects the
    // grid's second row and confirms it with Return, which gives entity 2.
    ModalWindows::whenShown(u"the entity picker"_s, [&pickerShown](QDialog &picker) {
        pickerShown = picker.windowTitle() == u"Pesquisa de Empresas"_s;
        auto *grid = picker.findChild<QTableView *>(u"gridpesquisa"_s);
        grid->selectRow(1);
        QTest::keyClick(grid, Qt::Key_Return);
    });
    leave(edEmpresa);
    EXPECT_TRUE(pickerShown);
    EXPECT_EQ(edEmpresa->text(), u"2"_s);
    EXPECT_EQ(dialog.filtro->lblNome->text(), u"CÂMARA MUNICIPAL DE VEREADORES"_s);
}

// Alt+I from inside the edits: the number just typed gives the header, the half-typed end date
// is completed with the year.
TEST_F(Anexo4DialogTest, AltIWithTheFocusInAnEditPrintsWhatWasTyped)
{
    // Entity 1 is looked up first, so the label starts with the name that must not reach the
    // header.
    QTest::keyClicks(edEmpresa, u"1"_s);
    leave(edEmpresa);
    EXPECT_EQ(dialog.filtro->lblNome->text(), u"PREFEITURA MUNICIPAL"_s);
    dialog.filtro->dtFim->setFocus();
    QTest::keyClicks(dialog.filtro->dtFim, u"3006"_s);
    edEmpresa->setFocus();
    edEmpresa->clear();
    QTest::keyClicks(edEmpresa, u"2"_s);
    // Through the window, as the keyboard delivers it: the shortcut map sees it first, and the
    // button's mnemonic clicks it a moment later.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_I, Qt::AltModifier);
    // Polls up to 100 times 20 ms, two seconds in all, because the print comes from the mnemonic
    // click after the shortcut, not during keyClick.
    for (int wait = 0; wait < 100 && prints == 0; ++wait)
        QTest::qWait(20);
    ASSERT_EQ(prints, 1);

    const QString texts = fixture.texts();
    EXPECT_TRUE(texts.contains(u"CÂMARA MUNICIPAL DE VEREADORES"_s)) << texts.toStdString();
    EXPECT_FALSE(texts.contains(u"PREFEITURA MUNICIPAL"_s));
    EXPECT_TRUE(texts.contains(u"Período de 01/01/2019 a 30/06/2019"_s)) << texts.toStdString();
    // The date edit itself ends up holding the completed date.
    EXPECT_EQ(dialog.filtro->dtFim->dateValue(), QDate(2019, 6, 30));
    // Entity 2 up to June: 500 on each capital line less 100; the half-year's revenue 1.500.
    for (const QString &expected : {u"900,00"_s, u"1.500,00"_s, u"600,00"_s})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
}

// A name wider than the dialog shows whole on the lines under the number; the dates keep the width
// of the other screens' date edits, with their calendar buttons, and the period typed in them is
// the one printed.
TEST_F(Anexo4DialogTest, ALongEntityNameLeavesTheDatesTheirWidth)
{
    const QString longName = u"FUNDO MUNICIPAL DE PREVIDÊNCIA DOS SERVIDORES DE SÃO JOÃO DA AÇÃO "
                             "DO SUL - RPPS"_s;
    // Renames entity 1 in the current-year database before it is typed, so the lookup reads the
    // long name.
    fixture.databases.current().run(u"UPDATE TABEMPRESA SET NOME = '"_s + longName
                                    + u"' WHERE EMPRESA = 1"_s);
    QTest::keyClicks(edEmpresa, u"1"_s);
    // Tab leaves the edit through a real focus change; processEvents lets the lookup and the
    // relayout finish before anything is measured.
    QTest::keyClick(edEmpresa, Qt::Key_Tab);
    QCoreApplication::processEvents();

    QLabel *nome = dialog.filtro->lblNome;
    EXPECT_EQ(nome->text(), longName);
    EXPECT_EQ(nome->toolTip(), longName);
    EXPECT_TRUE(nome->wordWrap());
    // The label's height must cover what word wrap needs at its width, so no wrapped line is cut
    // off.
    EXPECT_GE(nome->height(), nome->heightForWidth(nome->width()));
    EXPECT_EQ(dialog.width(), 560);
    for (TEvDateEdit *date : {dialog.filtro->dtIni, dialog.filtro->dtFim}) {
        EXPECT_EQ(date->width(), 100) << date->objectName().toStdString();
        EXPECT_TRUE(date->button()->isVisible());
        // A full date must fit in the edit's width less its calendar button.
        EXPECT_LT(date->fontMetrics().horizontalAdvance(u"00/00/0000"_s),
                  date->width() - date->button()->width());
    }

    // Typed digits set the period from the first of March to the last of August.
    for (const auto &[date, typed] : {std::pair(dialog.filtro->dtIni, u"01032019"_s),
                                      std::pair(dialog.filtro->dtFim, u"31082019"_s)}) {
        date->setFocus();
        QTest::keyClicks(date, typed);
    }
    QTest::mouseClick(dialog.BtnImprimir, Qt::LeftButton);
    ASSERT_EQ(prints, 1);
    const QString texts = fixture.texts();
    EXPECT_TRUE(texts.contains(u"Período de 01/03/2019 a 31/08/2019"_s)) << texts.toStdString();
    std::cout << "Período impresso: "
              << texts.split(u'\n').filter(u"Período de"_s).value(0).toStdString() << '\n';
}

// Escape rejects and hides the dialog without printing anything.
TEST_F(Anexo4DialogTest, EscClosesTheDialog)
{
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(prints, 0);
}

} // namespace
