#include "googletest.h"

#include "WaitBound.h"
#include "controls/TEvNumEdit.h"
#include "controls/TFrmNumEdCalc.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>

namespace {

class NumEditForm : public testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(edit);
        layout->addWidget(other);
        dialog.resize(300, 100);
        other->setFocus();
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, WaitBound::milliseconds));
    }

    // Enters the edit, then puts `start` in it with the caret at `caret` (-1: all selected).
    void enterWith(const QString &start, int caret)
    {
        edit->setFocus(Qt::TabFocusReason);
        edit->setText(start);
        if (caret < 0)
            edit->selectAll();
        else
            edit->setCursorPosition(caret);
    }

    void leave() { other->setFocus(Qt::TabFocusReason); }

    QDialog dialog;
    TEvNumEdit *edit = new TEvNumEdit(&dialog);
    QLineEdit *other = new QLineEdit(&dialog);
};

struct NumberTypingCase
{
    int decimals;
    const char *start;
    int caret; // -1: all selected, as on entering
    const char *keys;
    const char *expected;
};

struct PasteCase
{
    int decimals;
    const char *clipboard;
    const char *expected;
};

} // namespace

TEST_F(NumEditForm, KeyFilterTable)
{
    const NumberTypingCase cases[] = {
            {2, "0,00", -1, "1234,5", "1234,5"},
            {2, "0,00", -1, "12.3", "12,3"}, // "." types the decimal comma
            {2, "0,00", -1, "12,345", "12,34"}, // a third decimal is refused at the end
            {2, "0,00", -1, "1,2,3", "1,32"}, // a second comma jumps behind the first
            {2, "0,00", -1, "ab12x", "12"},
            {2, "0,00", -1, "5-", "-5"},
            {2, "0,00", -1, "5--", "5"},
            {2, "0,00", -1, "-5", "-5"}, // the "-" replaces the selected text
            {2, "0,00", -1, "12-3", "-123"},
            {2, "12,34", 3, "9", "12,93"}, // the last decimal drops off
            {2, "12,34", 4, "\b", "12,4"},
            {2, "12,34", 5, "\b\b\b", "12"},
            {2, "1234", 1, ",", "1,23"}, // digits beyond the decimals are cut
            {2, "-5", 0, "1", "-5"}, // nothing goes in front of the minus
            {2, "-5", 0, "-", "5"},
            {0, "0", -1, "12,5", "125"}, // no decimals: the comma is refused
    };
    for (const NumberTypingCase &c : cases) {
        edit->setDecimals(c.decimals);
        enterWith(QString::fromLatin1(c.start), c.caret);
        QTest::keyClicks(edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit->text(), QLatin1String(c.expected)) << c.start << " + " << c.keys;
        leave();
    }
}

TEST_F(NumEditForm, LeavingWritesTheFixedTextAndPaintsTheGroupedOne)
{
    enterWith(QStringLiteral("0,00"), -1);
    QTest::keyClicks(edit, QStringLiteral("-1234567,8"));
    EXPECT_EQ(edit->value(), -1234567.8);
    leave();
    EXPECT_EQ(edit->text(), QLatin1String("-1234567,80"));
    EXPECT_EQ(edit->unfocusedText(), QLatin1String("-1.234.567,80"));
    EXPECT_TRUE(edit->isModified());
}

TEST_F(NumEditForm, PopulationFieldWithoutDecimals)
{
    edit->setDecimals(0);
    edit->setText(QStringLiteral("12345"));
    EXPECT_EQ(edit->unfocusedText(), QLatin1String("12.345"));
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text(), QLatin1String("12345"));
    EXPECT_EQ(edit->selectedText(), QLatin1String("12345"));
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->unfocusedText(), QLatin1String("12345"));
}

TEST_F(NumEditForm, ValueAndDecimalsRewriteTheText)
{
    edit->setValue(1234.5);
    EXPECT_EQ(edit->text(), QLatin1String("1234,50"));
    edit->setDecimals(3);
    EXPECT_EQ(edit->text(), QLatin1String("1234,500"));
    edit->setDecimals(0);
    EXPECT_EQ(edit->text(), QLatin1String("1235"));
}

TEST_F(NumEditForm, PasteTakesTheNumberDigitForDigitOrNothing)
{
    const PasteCase cases[] = {
            {2, "1.234,56", "1234,56"},
            {2, "1234,5", "1234,5"},
            {2, "-12,5", "-12,5"},
            {2, "R$ 1.000", "1000"},
            {2, "123456789012345678,91", "123456789012345678,91"},
            {2, "1,234", "7,00"}, // three decimals do not fit: the text stays
            {0, "12,5", "7"}, // no decimals: "125" would be a different number
    };
    for (const PasteCase &c : cases) {
        edit->setDecimals(c.decimals);
        edit->setValue(7);
        enterWith(edit->text(), -1);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QLatin1String(c.expected)) << c.clipboard;
        leave();
    }
}

TEST_F(NumEditForm, LeavingKeepsEveryDigitOfAPastedNumber)
{
    enterWith(QStringLiteral("0,00"), -1);
    QGuiApplication::clipboard()->setText(QStringLiteral("123.456.789.012.345.678,9"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    leave();
    EXPECT_EQ(edit->text(), QLatin1String("123456789012345678,90"));
    EXPECT_EQ(edit->unfocusedText(), QLatin1String("123.456.789.012.345.678,90"));
}

TEST_F(NumEditForm, CopyAndCutLeaveTheValue)
{
    enterWith(QStringLiteral("12,50"), -1);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QLatin1String("12,50"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QLatin1String("12,50"));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QLatin1String("12,50"));
    EXPECT_FALSE(TFrmNumEdCalc::instance()->isVisible()); // Ctrl+C is not the key "C"
}

TEST_F(NumEditForm, LeavingOutOfRangeKeepsTheFocus)
{
    edit->setMinValue(1);
    edit->setMaxValue(10);
    int refusals = 0;
    QObject::connect(edit, &TEvNumEdit::outOfRange, edit, [&refusals] { ++refusals; });
    enterWith(QStringLiteral("0,00"), -1);
    QTest::keyClicks(edit, QStringLiteral("11"));
    leave();
    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QLatin1String("11,00"));

    QTest::keyClicks(edit, QStringLiteral("10"));
    leave();
    EXPECT_TRUE(other->hasFocus());

    edit->setMinValue(0);
    edit->setMaxValue(0);
    enterWith(QStringLiteral("11"), -1);
    leave();
    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(NumEditForm, CalculatorResultGoesBackIntoTheEdit)
{
    edit->setValue(12);
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_C);
    TFrmNumEdCalc *calculator = TFrmNumEdCalc::instance();
    ASSERT_TRUE(calculator->isVisible());
    EXPECT_EQ(calculator->display(), QLatin1String("12"));
    QTest::keyClicks(calculator, QStringLiteral("+0,5="));
    EXPECT_EQ(calculator->display(), QLatin1String("12,5"));
    QTest::keyClick(calculator, Qt::Key_O);
    EXPECT_FALSE(calculator->isVisible());
    EXPECT_EQ(edit->text(), QLatin1String("12,5"));
    EXPECT_EQ(edit->value(), 12.5);
}

TEST_F(NumEditForm, CalculatorCancelAndErrorLeaveTheEdit)
{
    edit->setValue(12);
    edit->showCalculator();
    TFrmNumEdCalc *calculator = TFrmNumEdCalc::instance();
    QTest::keyClicks(calculator, QStringLiteral("*3c"));
    EXPECT_FALSE(calculator->isVisible());
    EXPECT_EQ(edit->text(), QLatin1String("12,00"));

    edit->showCalculator();
    QTest::keyClicks(calculator, QStringLiteral("5/0="));
    EXPECT_EQ(calculator->display(), QLatin1String("E"));
    QTest::keyClick(calculator, Qt::Key_Return); // Enter is "=" here, not OK
    EXPECT_TRUE(calculator->isVisible());
    QTest::keyClick(calculator, Qt::Key_O);
    EXPECT_FALSE(calculator->isVisible());
    EXPECT_EQ(edit->text(), QLatin1String("12,00"));
}
