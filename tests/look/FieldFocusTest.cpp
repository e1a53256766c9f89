#include "googletest.h"

#include "ModalWindows.h"
#include "ProgramFixture.h"
#include "ProgramScreens.h"
#include "WaitBound.h"

#include "controls/TEvDateEdit.h"
#include "platform/ui/FieldChecks.h"
#include "reports/screens/AnexoDialogsLC101.h"
#include "shell/ModuleCatalog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// A screen as the program creates it, under the name it is known by.
struct Screen
{
    QString name;
    std::function<QWidget *()> create;
};

// Every screen the side bar opens and every options dialog of the LC 101 menu.
QList<Screen> everyScreen()
{
    ProgramScreens::registerAll();
    QList<Screen> screens;
    for (int index = 0; index < ModuleCatalog::moduleCount; ++index) {
        const auto module = ModuleCatalog::Module(index);
        screens.append({ModuleCatalog::className(module), [module] {
                            return ModuleCatalog::create(module);
                        }});
    }
    const AnexoDialogsLC101 dialogs = ProgramScreens::anexosLC101();
    for (int index = 0; index < AnexoDialogsLC101::formCount; ++index) {
        const auto form = AnexoDialogsLC101::Form(index);
        if (dialogs.isRegistered(form))
            screens.append({AnexoDialogsLC101::formName(form), [dialogs, form] {
                                return dialogs.create(form, nullptr).release();
                            }});
    }
    return screens;
}

// Where a check is found: the screen, which of its actions, which of the action's checks.
struct CheckPlace
{
    Screen screen;
    int action = 0;
    int check = 0;

    QString name() const
    {
        return QStringLiteral("%1, action %2, check %3").arg(screen.name).arg(action).arg(check);
    }
};

QList<FieldChecks *> actionsOf(QWidget &screen)
{
    return screen.findChildren<FieldChecks *>();
}

// What the clerk may put in a field: the texts typed in an edit, the dates of a date edit, the
// items of a list. Those of the sample year accept, the others are tried for refusals.
// Group 2 of the sample has no entity; no text names an entity or group the sample lacks, which
// leaving the edit would look for in a picker.
const QStringList typedTexts {QString(), QStringLiteral("1"), QStringLiteral("2"),
                              QStringLiteral("2019"), QStringLiteral("201")};
const QList<QDate> dates {QDate(), QDate(2019, 1, 1), QDate(2019, 12, 31), QDate(2000, 1, 1)};

// A button that fills its field from a search window: the clerk searches with nothing typed and
// chooses the first row found with Enter.
bool pickFirstRow(QAbstractButton &picker)
{
    bool chosen = false;
    ModalWindows::whenShown(QStringLiteral("the window of ") + picker.objectName(),
                            [&chosen](QDialog &window) {
                                if (auto *search = window.findChild<QLineEdit *>())
                                    QTest::keyClick(search, Qt::Key_Return);
                                auto *rows = window.findChild<QAbstractItemView *>();
                                if (rows && rows->model() && rows->model()->rowCount() > 0)
                                    QTest::keyClick(rows, Qt::Key_Return);
                                chosen = window.result() == QDialog::Accepted;
                                if (window.isVisible())
                                    window.reject();
                            });
    QTest::mouseClick(&picker, Qt::LeftButton);
    // The window system gives the screen back its focus once the search window closes.
    picker.window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(picker.window(), WaitBound::milliseconds));
    return chosen;
}

// Puts each content in turn into the field as a user does until holds() is true.
bool fillUntil(QWidget &field, const std::function<bool()> &holds)
{
    if (auto *date = qobject_cast<TEvDateEdit *>(&field)) {
        for (const QDate &value : dates) {
            date->setDateValue(value);
            if (holds())
                return true;
        }
    } else if (auto *edit = qobject_cast<QLineEdit *>(&field)) {
        for (const QString &text : typedTexts) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, text);
            if (holds())
                return true;
        }
    } else if (auto *list = qobject_cast<QComboBox *>(&field)) {
        for (int item = -1; item < list->count(); ++item) {
            list->setCurrentIndex(item);
            if (holds())
                return true;
        }
    } else if (auto *picker = qobject_cast<QAbstractButton *>(&field)) {
        return holds() || (pickFirstRow(*picker) && holds());
    }
    return false;
}

// Tries the screen's choices (its check boxes, radio buttons and lists) one by one until the
// field is one the clerk can fill: a field that shows only for a choice.
bool reveal(QWidget &screen, QWidget &field)
{
    if (FieldChecks::applies(field))
        return true;
    for (QAbstractButton *choice : screen.findChildren<QAbstractButton *>()) {
        if (choice->isCheckable() && choice->isVisible() && choice->isEnabled()) {
            choice->click();
            if (FieldChecks::applies(field))
                return true;
        }
    }
    for (QComboBox *list : screen.findChildren<QComboBox *>()) {
        if (list == &field || !list->isVisible())
            continue;
        for (int item = 0; item < list->count(); ++item) {
            list->setCurrentIndex(item);
            if (FieldChecks::applies(field))
                return true;
        }
    }
    return false;
}

// A new row opens the edit panel an action stores: the nearest "Incluir" (or "Inserir") around it.
QAbstractButton *newRowButton(QWidget &action)
{
    for (QWidget *around = action.parentWidget(); around; around = around->parentWidget()) {
        for (QPushButton *button : around->findChildren<QPushButton *>()) {
            const QString caption = button->text().remove(u'&');
            if ((caption == u"Incluir" || caption == u"Inserir") && button->isVisible()
                && button->isEnabled())
                return button;
        }
    }
    return nullptr;
}

// The pages the action is on, chosen as the clerk chooses a tab.
void showPagesOf(QWidget &action)
{
    for (QWidget *page = &action; page; page = page->parentWidget()) {
        QWidget *stack = page->parentWidget();
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(page) >= 0 && tabs->isTabVisible(tabs->indexOf(page)))
            tabs->setCurrentWidget(page);
    }
}

// Brings the action within the clerk's reach: the screen's code lists open for the first entity
// of the sample, typed and left; the action's page is chosen; a new row opens its edit panel.
bool reachAction(QWidget &screen, QWidget &action)
{
    if (FieldChecks::applies(action))
        return true;
    auto *entity = screen.findChild<QLineEdit *>(QStringLiteral("edEmpresa"));
    if (entity && entity->isVisible() && entity->isEnabled() && entity->text().isEmpty()) {
        entity->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(entity, QStringLiteral("1"));
        QTest::keyClick(entity, Qt::Key_Tab);
    }
    showPagesOf(action);
    if (QAbstractButton *newRow = newRowButton(action))
        QTest::mouseClick(newRow, Qt::LeftButton);
    return FieldChecks::applies(action);
}

void act(QWidget &action)
{
    if (auto *button = qobject_cast<QAbstractButton *>(&action)) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (auto *rows = qobject_cast<QTreeWidget *>(&action)) {
        const QRect firstRow = rows->visualItemRect(rows->topLevelItem(0));
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, firstRow.center());
    } else {
        ADD_FAILURE() << "no way to act with " << action.objectName().toStdString();
    }
}

// Whether the keys typed now reach the field: the field itself, what it hands its focus to, or
// the list it dropped down.
bool takesTheKeys(QWidget &field)
{
    QWidget *focused = QApplication::focusWidget();
    if (auto *popup = QApplication::activePopupWidget())
        focused = popup->focusWidget() ? popup->focusWidget() : popup;
    if (!focused)
        return false;
    if (focused == &field || field.focusProxy() == focused || field.isAncestorOf(focused))
        return true;
    const auto *list = qobject_cast<QComboBox *>(&field);
    return list && (focused == list->view() || list->view()->isAncestorOf(focused));
}

// Types as the clerk does once the message is answered: an edit shows the key, a list chooses the
// first item the key starts.
void expectTypedKeyLands(QWidget &field, const QString &place)
{
    if (auto *list = qobject_cast<QComboBox *>(&field)) {
        ASSERT_GT(list->count(), 0) << place.toStdString();
        const QString key = list->itemText(list->count() - 1).left(1);
        QTest::keyClicks(nullptr, key);
        if (QApplication::activePopupWidget())
            QTest::keyClick(list->view(), Qt::Key_Return);
        EXPECT_TRUE(list->currentText().startsWith(key)) << place.toStdString();
        return;
    }
    if (auto *picker = qobject_cast<QAbstractButton *>(&field)) {
        bool opened = false;
        ModalWindows::whenShown(QStringLiteral("the window of ") + picker->objectName(),
                                [&opened](QDialog &window) {
                                    opened = true;
                                    window.reject();
                                });
        QTest::keyClick(picker, Qt::Key_Space);
        EXPECT_TRUE(opened) << place.toStdString() << ": the key pressed no button";
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(&field);
    ASSERT_NE(edit, nullptr) << place.toStdString();
    const QString before = edit->text();
    QTest::keyClicks(nullptr, QStringLiteral("1"));
    EXPECT_NE(edit->text(), before) << place.toStdString();
}

class FieldFocusTest : public ProgramFixture
{
protected:
    // Brings the screen to the state where the check refuses its field and every check before it
    // passes; false, with the failure added, when no content the clerk may give does it.
    bool refuseOnly(QWidget &screen, const FieldChecks &checks, int index, const QString &place)
    {
        const FieldChecks::Check &target = checks.checks().at(index);
        const auto refused = [&] {
            return !target.refusals().isEmpty();
        };
        if (!reachAction(screen, checks.action())) {
            ADD_FAILURE() << place.toStdString() << ": the action is out of the clerk's reach";
            return false;
        }
        if (!reveal(screen, *target.field) || !fillUntil(*target.field, refused)) {
            ADD_FAILURE() << place.toStdString() << ": no content refused by the check";
            return false;
        }
        for (int before = 0; before < index; ++before) {
            const FieldChecks::Check &earlier = checks.checks().at(before);
            if (!FieldChecks::applies(*earlier.field) || earlier.refusals().isEmpty())
                continue;
            if (!fillUntil(*earlier.field,
                           [&] { return earlier.refusals().isEmpty() && refused(); })) {
                ADD_FAILURE() << place.toStdString() << ": check " << before
                              << " refuses whatever its field holds";
                return false;
            }
        }
        return true;
    }

    void checkFocusAfterMessage(const CheckPlace &place)
    {
        const std::unique_ptr<QWidget> screen(place.screen.create());
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get(), WaitBound::milliseconds));
        const FieldChecks &checks = *actionsOf(*screen).at(place.action);
        if (!refuseOnly(*screen, checks, place.check, place.name()))
            return;
        const FieldChecks::Check &target = checks.checks().at(place.check);
        const QString refusal = target.refusals().constFirst().text;
        const qsizetype shown = sink->messages().size();

        act(checks.action());

        ASSERT_GT(sink->messages().size(), shown) << place.name().toStdString();
        EXPECT_EQ(sink->messages().at(shown).text, refusal) << place.name().toStdString();
        ASSERT_TRUE(takesTheKeys(*target.field))
                << place.name().toStdString() << ": the keys go to "
                << (QApplication::focusWidget()
                            ? QApplication::focusWidget()->objectName().toStdString()
                            : std::string("nothing"));
        expectTypedKeyLands(*target.field, place.name());
        if (QApplication::activePopupWidget())
            QApplication::activePopupWidget()->close();
    }
};

// Every check each screen makes before it acts, found on the screens as the program creates
// them: with only that check refusing, the action shows its message and the keys typed next land
// in the field the message names.
TEST_F(FieldFocusTest, KeysTypedAfterEveryRefusalGoToTheFieldItNames)
{
    QList<CheckPlace> places;
    for (const Screen &screen : everyScreen()) {
        const std::unique_ptr<QWidget> created(screen.create());
        const QList<FieldChecks *> actions = actionsOf(*created);
        for (int action = 0; action < actions.size(); ++action) {
            for (int check = 0; check < actions.at(action)->checks().size(); ++check)
                places.append({screen, action, check});
        }
    }
    // The report dialogs, the list screens' period, the parameters, the control numbers, the
    // responsible persons' required columns, the seven code lists' fields and Liberar's codes.
    ASSERT_GE(places.size(), 50);
    for (const CheckPlace &place : places) {
        SCOPED_TRACE(place.name().toStdString());
        checkFocusAfterMessage(place);
    }
}

// Where a cell a clerk types into is found: the screen, which of its grids, which column.
struct CellPlace
{
    Screen screen;
    int grid = 0;
    int column = 0;

    QString name() const
    {
        return QStringLiteral("%1, grid %2, column %3").arg(screen.name).arg(grid).arg(column);
    }
};

// The cells of the first row the clerk can type into, on every grid of every screen.
QList<CellPlace> editableCells()
{
    QList<CellPlace> places;
    for (const Screen &screen : everyScreen()) {
        const std::unique_ptr<QWidget> created(screen.create());
        // A screen reads its rows as it shows.
        created->show();
        const QList<QTableView *> grids = created->findChildren<QTableView *>();
        for (int grid = 0; grid < grids.size(); ++grid) {
            const QAbstractItemModel *model = grids.at(grid)->model();
            if (!model || model->rowCount() == 0)
                continue;
            for (int column = 0; column < model->columnCount(); ++column) {
                if (model->flags(model->index(0, column)) & Qt::ItemIsEditable)
                    places.append({screen, grid, column});
            }
        }
    }
    return places;
}

// What a clerk may type into a code cell: codes of the wrong level, codes not listed, blanks.
const QStringList cellTexts {QStringLiteral("0200"), QStringLiteral("9999"), QStringLiteral("0100"),
                             QStringLiteral(" 99 ")};

// How the clerk leaves the cell typed: Enter stays on it, Tab goes on to the next one.
const QList<Qt::Key> leavingKeys {Qt::Key_Return, Qt::Key_Tab};

class CellFocusTest : public FieldFocusTest
{
protected:
    // Types the text into the cell and leaves it with the key; true when the screen refused it
    // with a message.
    bool typeRefused(QTableView &grid, const QModelIndex &cell, const QString &text,
                     Qt::Key leavingKey)
    {
        grid.setFocus(Qt::OtherFocusReason);
        grid.setCurrentIndex(cell);
        const qsizetype shown = sink->messages().size();
        // The first key opens the cell's editor and goes into it.
        QTest::keyClicks(nullptr, text);
        if (QApplication::focusWidget())
            QTest::keyClick(QApplication::focusWidget(), leavingKey);
        // The view hands the editor's text to the model through a queued call; the screen's
        // answer to a refusal comes once the view is done with the key.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QModelIndex after = grid.model()->index(cell.row(), cell.column());
        return sink->messages().size() > shown && after.data().toString() != text;
    }

    void checkKeysGoToTheCell(const CellPlace &place, QTableView &grid, const QModelIndex &cell,
                              const QString &refused)
    {
        const std::string name
                = (place.name() + QStringLiteral(", typed \"") + refused + u'"').toStdString();
        QWidget *focused = QApplication::focusWidget();
        EXPECT_TRUE(focused == &grid || grid.isAncestorOf(focused))
                << name << ": the keys go to "
                << (focused ? focused->objectName().toStdString() : std::string("nothing"));
        EXPECT_EQ(grid.currentIndex().row(), cell.row()) << name;
        EXPECT_EQ(grid.currentIndex().column(), cell.column()) << name;
        QTest::keyClicks(nullptr, QStringLiteral("1"));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (editor && grid.isAncestorOf(editor))
            EXPECT_TRUE(editor->text().endsWith(u'1')) << name;
        else
            ADD_FAILURE() << name << ": the key opened no editor in the cell";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
};

// Every cell of every grid a clerk types into, found on the screens as the program creates them:
// when the screen refuses what was typed, whether the clerk left the cell with Enter or went on
// with Tab, the keys typed once the message is answered go to the refused cell.
TEST_F(CellFocusTest, KeysTypedAfterEveryRefusedCellGoToThatCell)
{
    int refusals = 0;
    for (const CellPlace &place : editableCells()) {
        SCOPED_TRACE(place.name().toStdString());
        for (const Qt::Key leavingKey : leavingKeys) {
            for (const QString &text : cellTexts) {
                const std::unique_ptr<QWidget> screen(place.screen.create());
                screen->show();
                screen->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get(), WaitBound::milliseconds));
                QTableView &grid = *screen->findChildren<QTableView *>().at(place.grid);
                const QModelIndex cell = grid.model()->index(0, place.column);
                if (!typeRefused(grid, cell, text, leavingKey))
                    continue;
                ++refusals;
                checkKeysGoToTheCell(place, grid, cell, text);
            }
        }
    }
    // The revenue screen refuses a unit of the organ level; it and the entity screen refuse a
    // unit not listed.
    EXPECT_GE(refusals, 2);
}

} // namespace
