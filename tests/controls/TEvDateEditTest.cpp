#include "googletest.h"

#include "WaitBound.h"
#include "controls/EditButton.h"
#include "controls/TEvDateEdit.h"
#include "controls/TFrmDateEdCal.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <string_view>

namespace {

// A dialog with a date edit, a second edit to move the focus to, and OK/Cancel buttons; "today"
// is Saturday 31 January 2026.
class DateEditForm : public testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(edit);
        layout->addWidget(other);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        edit->setClock([] { return QDate(2026, 1, 31); });
        dialog.resize(300, 150);
        other->setFocus();
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, WaitBound::milliseconds));
    }

    void enterAndType(const QString &keys)
    {
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, keys);
    }

    void leave() { other->setFocus(Qt::TabFocusReason); }

    QDialog dialog;
    TEvDateEdit *edit = new TEvDateEdit(&dialog);
    QLineEdit *other = new QLineEdit(&dialog);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QPushButton *cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
};

struct TypingCase
{
    const char *keys;
    const char *text;
    QDate value;
};

} // namespace

TEST_F(DateEditForm, StartsEmpty)
{
    EXPECT_TRUE(edit->dateIsEmpty());
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(edit->unfocusedText(), QString());
    EXPECT_EQ(edit->dateText(), QLatin1String("00/00/0000"));
    EXPECT_FALSE(edit->showButton());
    EXPECT_TRUE(edit->enabledBtn());
    EXPECT_EQ(edit->glyph().size(), QSize(26, 13)); // normal and disabled image
    EXPECT_EQ(EditButton::imageCount(edit->glyph()), 2);
}

TEST_F(DateEditForm, ClickThatGivesTheFocusSelectsAll)
{
    edit->setDateValue(QDate(2026, 3, 15));
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QLatin1String("15/03/2026"));
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_EQ(edit->selectedText(), QString()); // a second click only places the caret
}

TEST_F(DateEditForm, CalendarOfAnEmptyEditShowsToday)
{
    edit->showCalendar();
    TFrmDateEdCal *calendar = TFrmDateEdCal::instance();
    EXPECT_EQ(calendar->activeDate(), QDate(2026, 1, 31));
    EXPECT_EQ(calendar->title(), QLatin1String("Janeiro/2026"));
    calendar->close();
    EXPECT_TRUE(edit->dateIsEmpty());
}

TEST_F(DateEditForm, LeavingCompletesWhatWasTyped)
{
    const TypingCase cases[] = {
            {"15032025", "15/03/2025", QDate(2025, 3, 15)},
            {"31022025", "28/02/2025", QDate(2025, 2, 28)},
            {"29022024", "29/02/2024", QDate(2024, 2, 29)},
            {"15132025", "15/12/2025", QDate(2025, 12, 15)},
            {"1503", "15/03/2026", QDate(2026, 3, 15)},
            {"15", "15/01/2026", QDate(2026, 1, 15)},
            {"5/3", "05/03/2026", QDate(2026, 3, 5)}, // the separator jumps to the next field
            {"5.3", "05/03/2026", QDate(2026, 3, 5)}, // "." types the separator
            {"00022025", "28/02/2025", QDate(2025, 2, 28)},
            {"150325", "15/03/2025", QDate(2025, 3, 15)}, // two-digit year in today's century
            {"00000000", "", QDate()},
            {"", "", QDate()},
    };
    for (const TypingCase &c : cases) {
        edit->setDateValue(QDate());
        enterAndType(QString::fromLatin1(c.keys));
        leave();
        EXPECT_EQ(edit->unfocusedText(), QLatin1String(c.text)) << c.keys;
        EXPECT_EQ(edit->dateValue(), c.value) << c.keys;
        EXPECT_TRUE(other->hasFocus()) << c.keys;
    }
}

TEST_F(DateEditForm, DateValueFollowsTheTextWhileTyping)
{
    enterAndType(QStringLiteral("1503"));
    EXPECT_TRUE(edit->dateIsEmpty()); // 15/03 without a year is no date yet
    QTest::keyClicks(edit, QStringLiteral("2025"));
    EXPECT_EQ(edit->dateValue(), QDate(2025, 3, 15));
    edit->setText(QStringLiteral("01/02/2024"));
    EXPECT_EQ(edit->dateValue(), QDate(2024, 2, 1));
}

// How the user gets into the edit before typing: with Tab, or with a click that gives it the
// focus; then maybe one more click, at a share of the edit's width.
enum class Entry { Tab, Click };

struct ClickTypingCase
{
    QDate start;
    Entry entry;
    double clickAt; // share of the width of the second click; negative: none
    const char *keys; // '\b' is Backspace
    const char *pasted; // put on the clipboard and pasted with Ctrl+V after the keys
    const char *text;
    QDate value;
};

// Each case enters, clicks, types and leaves with Tab as a user does; "today" is 31/01/2026.
TEST_F(DateEditForm, ClickPositionsBackspaceAndPasteTable)
{
    const ClickTypingCase cases[] = {
            {{}, Entry::Tab, 0.5, "31122019", "", "31/12/2019", QDate(2019, 12, 31)},
            {{}, Entry::Tab, 0.95, "31122019", "", "31/12/2019", QDate(2019, 12, 31)},
            {{}, Entry::Tab, 0.3, "3112", "", "31/12/2026", QDate(2026, 12, 31)},
            {{}, Entry::Tab, 0.5, "15", "", "15/01/2026", QDate(2026, 1, 15)},
            {{}, Entry::Click, -1, "31122019", "", "31/12/2019", QDate(2019, 12, 31)},
            {{}, Entry::Click, 0.6, "31122019", "", "31/12/2019", QDate(2019, 12, 31)},
            {{}, Entry::Tab, -1, "31122018\b9", "", "31/12/2019", QDate(2019, 12, 31)},
            {{}, Entry::Tab, -1, "3112201\b9", "", "31/12/2209", QDate(2209, 12, 31)}, // year 209
            {{}, Entry::Tab, 0.5, "31122019\b\b\b\b2020", "", "31/12/2020", QDate(2020, 12, 31)},
            {{}, Entry::Tab, 0.5, "3\b", "", "", QDate()},
            {{}, Entry::Tab, 0.5, "", "31/12/2019", "31/12/2019", QDate(2019, 12, 31)},
            {{}, Entry::Tab, 0.5, "", "31122019", "31/12/2019", QDate(2019, 12, 31)},
            {{}, Entry::Click, 0.6, "", "1503", "15/03/2026", QDate(2026, 3, 15)},
            {{}, Entry::Tab, -1, "", " 15.03.2019\r\n", "15/03/2019", QDate(2019, 3, 15)},
            // A paste with a character that typing refuses is refused whole.
            {{}, Entry::Tab, -1, "", "ab/cd/2019", "", QDate()},
            {QDate(2025, 3, 15), Entry::Tab, -1, "", "ab/cd/2019", "15/03/2025",
             QDate(2025, 3, 15)},
            {QDate(2025, 3, 15), Entry::Tab, -1, "", "2019-03-15", "15/03/2025",
             QDate(2025, 3, 15)},
            {QDate(2025, 3, 15), Entry::Tab, -1, "", "15/03/2019 10:00", "15/03/2025",
             QDate(2025, 3, 15)},
            {QDate(2025, 3, 15), Entry::Tab, -1, "01042024", "", "01/04/2024", QDate(2024, 4, 1)},
            {QDate(2025, 3, 15), Entry::Tab, 0.99, "\b\b\b\b2024", "", "15/03/2024",
             QDate(2024, 3, 15)},
    };
    for (const ClickTypingCase &c : cases) {
        const std::string label = std::to_string(&c - cases) + ": " + c.keys + " / " + c.pasted;
        edit->setDateValue(c.start);
        ASSERT_TRUE(other->hasFocus()) << label;
        if (c.entry == Entry::Tab)
            QTest::keyClick(other, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, 5));
        ASSERT_TRUE(edit->hasFocus()) << label;
        if (c.clickAt >= 0) {
            const QPoint at(int(edit->width() * c.clickAt), edit->height() / 2);
            QTest::mouseClick(edit, Qt::LeftButton, {}, at);
        }
        for (const char key : std::string_view(c.keys)) {
            if (key == '\b')
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClick(edit, key);
        }
        if (*c.pasted) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_TRUE(other->hasFocus()) << label;
        EXPECT_EQ(edit->unfocusedText(), QLatin1String(c.text)) << label;
        EXPECT_EQ(edit->dateValue(), c.value) << label;
    }
}

TEST_F(DateEditForm, TextWrittenByCodeSetsTheValueAndEnteringSelectsIt)
{
    edit->setText(QStringLiteral("01/03/2026"));
    EXPECT_EQ(edit->dateValue(), QDate(2026, 3, 1));
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->displayText(), QLatin1String("01/03/2026"));
    EXPECT_EQ(edit->selectedText(), QLatin1String("01/03/2026"));
    QTest::keyClicks(edit, QStringLiteral("31122026"));
    leave();
    EXPECT_EQ(edit->dateValue(), QDate(2026, 12, 31));
}

TEST_F(DateEditForm, CutOnlyCopies)
{
    edit->setDateValue(QDate(2026, 3, 15));
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QLatin1String("15/03/2026"));
    EXPECT_EQ(edit->dateValue(), QDate(2026, 3, 15));
}

TEST_F(DateEditForm, ImpossibleDateIsRefusedWithoutAssumeDefault)
{
    edit->setAssumeDefault(false);
    int errors = 0;
    QObject::connect(edit, &TEvDateEdit::dateError, edit, [&errors] { ++errors; });
    enterAndType(QStringLiteral("31022025"));
    leave();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QLatin1String("31/02/2025"));
    EXPECT_TRUE(edit->dateIsEmpty());

    QTest::keyClicks(edit, QStringLiteral("28022025"));
    leave();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(edit->dateValue(), QDate(2025, 2, 28));
}

TEST_F(DateEditForm, EmptyDateLeavesEvenWithoutAssumeDefault)
{
    edit->setAssumeDefault(false);
    enterAndType(QString());
    leave();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_TRUE(edit->dateIsEmpty());
}

TEST_F(DateEditForm, EnterAndEscReachTheDialogButtons)
{
    enterAndType(QStringLiteral("01022025"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, WaitBound::milliseconds));
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(DateEditForm, KeyCOpensTheCalendarAndEnterChoosesTheDay)
{
    edit->setDateValue(QDate(2026, 3, 15));
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_C); // the button is hidden but enabled
    TFrmDateEdCal *calendar = TFrmDateEdCal::instance();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->activeDate(), QDate(2026, 3, 15));
    EXPECT_EQ(calendar->title(), QStringLiteral("Março/2026"));

    QTest::keyClick(calendar->grid(), Qt::Key_Right);
    QTest::keyClick(calendar->grid(), Qt::Key_Down);
    EXPECT_EQ(calendar->activeDate(), QDate(2026, 3, 23));
    QTest::keyClick(calendar->grid(), Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(edit->dateValue(), QDate(2026, 3, 23));
    EXPECT_EQ(edit->text(), QLatin1String("23/03/2026"));
}

TEST_F(DateEditForm, EscClosesTheCalendarWithoutAChoice)
{
    edit->setDateValue(QDate(2026, 3, 15));
    edit->setEnabledBtn(false);
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_C);
    TFrmDateEdCal *calendar = TFrmDateEdCal::instance();
    EXPECT_FALSE(calendar->isVisible()); // a letter is refused while the button is disabled
    EXPECT_EQ(edit->text(), QLatin1String("15/03/2026"));

    edit->showCalendar();
    ASSERT_TRUE(calendar->isVisible());
    QTest::keyClick(calendar->grid(), Qt::Key_Left);
    QTest::keyClick(calendar->grid(), Qt::Key_Escape);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(edit->dateValue(), QDate(2026, 3, 15));
}

TEST_F(DateEditForm, ButtonClickOpensTheCalendarOrTheConnectedHandler)
{
    edit->setShowButton(true);
    edit->setDateValue(QDate(2026, 3, 15));
    int clicks = 0;
    const auto connection
            = QObject::connect(edit, &ButtonEdit::btnClick, edit, [&clicks] { ++clicks; });
    QTest::mouseClick(edit->button(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(TFrmDateEdCal::instance()->isVisible());
    QObject::disconnect(connection);
    QTest::mouseClick(edit->button(), Qt::LeftButton);
    EXPECT_TRUE(TFrmDateEdCal::instance()->isVisible());
    TFrmDateEdCal::instance()->close();
}

TEST_F(DateEditForm, CalendarGridAndMonthStepping)
{
    edit->setDateValue(QDate(2026, 2, 10)); // February 2026 starts on a Sunday
    edit->showCalendar();
    TFrmDateEdCal *calendar = TFrmDateEdCal::instance();
    QTableWidget *grid = calendar->grid();
    EXPECT_EQ(grid->item(0, 0)->text(), QLatin1String("1"));
    EXPECT_EQ(grid->item(3, 6)->text(), QLatin1String("28"));
    EXPECT_EQ(grid->item(4, 0)->data(Qt::UserRole).toDate(), QDate(2026, 3, 1));
    EXPECT_NE(grid->item(4, 0)->foreground().color(), grid->item(0, 0)->foreground().color());

    grid->setCurrentCell(4, 0); // a grey day moves the calendar to its month
    EXPECT_EQ(calendar->activeDate(), QDate(2026, 3, 1));
    EXPECT_EQ(calendar->title(), QStringLiteral("Março/2026"));
    EXPECT_EQ(grid->item(0, 0)->data(Qt::UserRole).toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 0);

    struct Step
    {
        int step;
        Qt::KeyboardModifiers modifiers;
        QDate expected;
    };
    const Step steps[] = {
            {-1, Qt::NoModifier, QDate(2026, 2, 1)},      {1, Qt::ShiftModifier, QDate(2027, 2, 1)},
            {-1, Qt::ControlModifier, QDate(2017, 2, 1)}, {-1, Qt::NoModifier, QDate(2017, 1, 1)},
            {-1, Qt::NoModifier, QDate(2016, 12, 1)},     {1, Qt::NoModifier, QDate(2017, 1, 1)},
    };
    for (const Step &s : steps) {
        calendar->upDownMonthClick(s.step, s.modifiers);
        EXPECT_EQ(calendar->activeDate(), s.expected);
    }
    calendar->close();
}

TEST_F(DateEditForm, SteppingLimitsTheDayToTheNewMonth)
{
    edit->setDateValue(QDate(2024, 1, 31));
    edit->showCalendar();
    TFrmDateEdCal *calendar = TFrmDateEdCal::instance();
    calendar->upDownMonthClick(1, Qt::NoModifier);
    EXPECT_EQ(calendar->activeDate(), QDate(2024, 2, 29));
    calendar->upDownMonthClick(1, Qt::ShiftModifier);
    EXPECT_EQ(calendar->activeDate(), QDate(2025, 2, 28));
    calendar->close();
}
