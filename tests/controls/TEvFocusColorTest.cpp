#include "googletest.h"

#include "WaitBound.h"
#include "controls/PlatformColor.h"
#include "controls/TEvFocusColor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The main window's settings: money green, no font change, Tag 99 skipped.
class FocusColorForm : public testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *widget : {static_cast<QWidget *>(edit), static_cast<QWidget *>(button),
                                static_cast<QWidget *>(combo), static_cast<QWidget *>(tagged)})
            layout->addWidget(widget);
        tagged->setProperty("Tag", 99);
        focusColor.setColor(moneyGreen);
        focusColor.setChangeFont(false);
        focusColor.setSkipTag(99);
        button->setFocus();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, WaitBound::milliseconds));
    }

    static QColor base(const QWidget *widget) { return widget->palette().color(QPalette::Base); }

    const QColor moneyGreen = PlatformColor::toQColor(PlatformColor::clMoneyGreen);
    QWidget window;
    TEvFocusColor focusColor {&window};
    QLineEdit *edit = new QLineEdit(&window);
    QPushButton *button = new QPushButton(QStringLiteral("OK"), &window);
    QComboBox *combo = new QComboBox(&window);
    QLineEdit *tagged = new QLineEdit(&window);
};

} // namespace

TEST_F(FocusColorForm, HighlightFollowsTheFocus)
{
    const QColor ownBase = base(edit);
    edit->setFocus();
    EXPECT_EQ(base(edit), moneyGreen);
    EXPECT_EQ(TEvFocusColor::highlightedControl(), edit);

    button->setFocus();
    EXPECT_EQ(base(edit), ownBase);
    EXPECT_FALSE(edit->testAttribute(Qt::WA_SetPalette)); // inherits again
    EXPECT_EQ(TEvFocusColor::highlightedControl(), nullptr);

    combo->setFocus();
    EXPECT_EQ(base(combo), moneyGreen);
    EXPECT_EQ(combo->palette().color(QPalette::Button), moneyGreen);

    tagged->setFocus();
    EXPECT_NE(base(combo), moneyGreen);
    EXPECT_NE(base(tagged), moneyGreen);
    EXPECT_EQ(TEvFocusColor::highlightedControl(), nullptr);
}

TEST_F(FocusColorForm, OwnPaletteAndFontComeBack)
{
    QPalette own = edit->palette();
    own.setColor(QPalette::Base, Qt::yellow);
    edit->setPalette(own);
    QFont bold = edit->font();
    bold.setBold(true);
    focusColor.setChangeFont(true);
    focusColor.setFont(bold);
    edit->setFocus();
    EXPECT_TRUE(edit->font().bold());
    button->setFocus();
    EXPECT_EQ(base(edit), QColor(Qt::yellow));
    EXPECT_FALSE(edit->font().bold());
}

TEST_F(FocusColorForm, HandlerMayRefuseAndDestroyedControlIsLeftAlone)
{
    focusColor.setOnChangeControl(
            [this](QWidget *control, bool &change) { change = control != combo; });
    combo->setFocus();
    EXPECT_EQ(TEvFocusColor::highlightedControl(), nullptr);

    edit->setFocus();
    ASSERT_EQ(TEvFocusColor::highlightedControl(), edit);
    delete edit;
    edit = nullptr;
    EXPECT_EQ(TEvFocusColor::highlightedControl(), nullptr);
    tagged->setProperty("Tag", 0);
    tagged->setFocus();
    EXPECT_EQ(base(tagged), moneyGreen);
}

TEST_F(FocusColorForm, ChangingTheColorRepaintsTheFocusedControl)
{
    edit->setFocus();
    focusColor.setColor(Qt::cyan);
    EXPECT_EQ(base(edit), QColor(Qt::cyan));
    focusColor.setChangeColor(false);
    EXPECT_NE(base(edit), QColor(Qt::cyan));
    EXPECT_EQ(TEvFocusColor::highlightedControl(), nullptr);
}
