#include "googletest.h"

#include "WaitBound.h"
#include "controls/EditButton.h"
#include "controls/TEvDateEdit.h"
#include "controls/TEvGauge.h"
#include "controls/TEvXPStyle.h"
#include "controls/XPFixedColors.h"
#include "controls/XPHeaderPainter.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTableModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using C = XPColorScheme;

QColor platform(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The flat look for the whole application while a test runs; the base style again afterwards.
class TEvXPStyleTest : public testing::Test
{
protected:
    void SetUp() override { style = TEvXPStyle::install(); }
    void TearDown() override
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    static void settle()
    {
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }

    TEvXPStyle *style = nullptr;
};

QImage paintedCombo(const QStyle &style, QStyle::State state, bool editable,
                    const QWidget *widget = nullptr)
{
    QImage image(120, 22, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionComboBox option;
    option.rect = image.rect();
    option.state = state | QStyle::State_Enabled;
    option.editable = editable;
    option.subControls = QStyle::SC_All;
    QPainter painter(&image);
    style.drawComplexControl(QStyle::CC_ComboBox, &option, &painter, widget);
    return image;
}

int countOf(const QImage &image, const QColor &color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color ? 1 : 0;
    }
    return count;
}

TEST_F(TEvXPStyleTest, ChangeColorReddensArrowsOnlyByTheExactName)
{
    EXPECT_EQ(countOf(paintedCombo(*style, {}, false), Qt::red), 0);
    style->ChangeColor(QStringLiteral("clarrow"), Qt::red);
    EXPECT_EQ(countOf(paintedCombo(*style, {}, false), Qt::red), 0);
    style->ChangeColor(QStringLiteral("clArrow"), Qt::red);
    // Size 1: strokes of 5, 7 and 9 pixels.
    EXPECT_EQ(countOf(paintedCombo(*style, {}, false), Qt::red), 21);
}

TEST_F(TEvXPStyleTest, DropDownListComboIsHotAnywhereAnEditableOneOnlyOverItsButton)
{
    // The arrow button's face, left of the arrow and inside its frames.
    const QPoint face(104, 11);
    const QColor hotFace = platform(0xFEEAD2);
    const QColor idleFace = platform(0xFBD3C1);
    EXPECT_EQ(paintedCombo(*style, {}, false).pixelColor(face), idleFace);
    EXPECT_EQ(paintedCombo(*style, QStyle::State_MouseOver, false).pixelColor(face), hotFace);
    QComboBox editable;
    editable.setEditable(true);
    editable.setGeometry(500, 500, 120, 22);
    QCursor::setPos(0, 0);
    EXPECT_EQ(paintedCombo(*style, QStyle::State_MouseOver, true, &editable).pixelColor(face),
              idleFace);
}

TEST_F(TEvXPStyleTest, DefaultButtonShowsTheFocusFrameWhileNoOtherButtonHasTheFocus)
{
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto *other = new QPushButton(QStringLiteral("Outro"), &dialog);
    auto *layout = new QVBoxLayout(&dialog);
    for (QWidget *widget :
         {static_cast<QWidget *>(edit), static_cast<QWidget *>(ok), static_cast<QWidget *>(other)})
        layout->addWidget(widget);
    ok->setDefault(true);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, WaitBound::milliseconds));
    const QColor focusFrame = XPFixedColors::frameSet(XPFixedColors::FrameFocus).outerTopLeft;
    edit->setFocus();
    settle();
    EXPECT_EQ(ok->grab().toImage().pixelColor(ok->width() / 2, 1), focusFrame);
    other->setFocus();
    settle();
    EXPECT_NE(ok->grab().toImage().pixelColor(ok->width() / 2, 1), focusFrame);
    EXPECT_EQ(other->grab().toImage().pixelColor(other->width() / 2, 1), focusFrame);
}

TEST_F(TEvXPStyleTest, SpaceHeldPaintsTheButtonPressedUntilReleased)
{
    QPushButton button(QStringLiteral("Gerar"));
    button.resize(90, 25);
    button.show();
    QApplication::setActiveWindow(&button);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&button, WaitBound::milliseconds));
    button.setFocus();
    // Above the gradient and inside the frames: white when up, the pressed silver when down.
    const QPoint above(button.width() / 2 + 1, 3);
    EXPECT_EQ(button.grab().toImage().pixelColor(above), QColor(Qt::white));
    QTest::keyPress(&button, Qt::Key_Space);
    EXPECT_EQ(button.grab().toImage().pixelColor(above), style->scheme()[C::clBtnFaceSilver]);
    QTest::keyRelease(&button, Qt::Key_Space);
    EXPECT_EQ(button.grab().toImage().pixelColor(above), QColor(Qt::white));
}

TEST_F(TEvXPStyleTest, DisabledFlatToolButtonHasNeitherFaceNorBorder)
{
    QWidget panel;
    panel.setAutoFillBackground(true);
    panel.resize(60, 30);
    auto *flat = new QToolButton(&panel);
    flat->setAutoRaise(true);
    flat->setGeometry(2, 2, 25, 25);
    flat->setEnabled(false);
    auto *raised = new QToolButton(&panel);
    raised->setGeometry(32, 2, 25, 25);
    raised->setEnabled(false);
    const QColor background = panel.palette().color(QPalette::Window);
    EXPECT_EQ(countOf(flat->grab().toImage(), background), 25 * 25);
    EXPECT_EQ(raised->grab().toImage().pixelColor(12, 0), style->scheme()[C::clBtnBorder]);
}

TEST_F(TEvXPStyleTest, DateEditButtonIsPaintedAsARaisedSpeedButton)
{
    TEvDateEdit edit;
    edit.setShowButton(true);
    edit.resize(100, 21);
    edit.show();
    settle();
    EditButton *button = edit.button();
    // The rounded border of the face along the top, where the button's own 3D frame would be.
    EXPECT_EQ(button->grab().toImage().pixelColor(button->width() / 2, 0),
              style->scheme()[C::clBtnBorder]);
}

TEST_F(TEvXPStyleTest, GaugeTakesTheProgressBorderUnlessTooThinForIt)
{
    QWidget panel;
    auto *tall = new TEvGauge(&panel);
    auto *thin = new TEvGauge(&panel);
    for (TEvGauge *gauge : {tall, thin}) {
        gauge->setAutoSize(false);
        gauge->setGaugeStyle(TEvGauge::gsBar);
        gauge->setBevelStyle(TEvGauge::bvNone);
        gauge->setMargin(0);
        gauge->setBoxColor(Qt::green);
        gauge->setProgress(100);
    }
    tall->setGeometry(0, 0, 100, 18);
    thin->setGeometry(0, 20, 100, 2);
    EXPECT_EQ(tall->grab().toImage().pixelColor(50, 0), style->scheme()[C::clProgressBorder]);
    EXPECT_EQ(thin->grab().toImage().pixelColor(50, 0), QColor(Qt::green));
}

// A grid over a client dataset with two columns, CODIGO and NOME.
class SortMarkTest : public TEvXPStyleTest
{
protected:
    void SetUp() override
    {
        TEvXPStyleTest::SetUp();
        dataSet.AddFieldDef({.name = QStringLiteral("CODIGO"), .type = FieldType::Integer});
        dataSet.AddFieldDef(
                {.name = QStringLiteral("NOME"), .type = FieldType::String, .size = 20});
        dataSet.CreateDataSet();
        model = std::make_unique<DataSetTableModel>(
                dataSet, std::vector<DataSetColumn> {{.fieldName = QStringLiteral("CODIGO"),
                                                      .title = QStringLiteral("Código"),
                                                      .width = 80},
                                                     {.fieldName = QStringLiteral("NOME"),
                                                      .title = QStringLiteral("Nome"),
                                                      .width = 120}});
        grid.setModel(model.get());
        grid.resize(260, 100);
        grid.show();
    }

    // Mark pixels per row of a title cell, top to bottom, empty rows left out.
    QList<int> markRows(int column)
    {
        QHeaderView *header = grid.horizontalHeader();
        header->viewport()->update();
        settle();
        const QImage image = header->viewport()->grab().toImage().copy(
                header->sectionViewportPosition(column), 0, header->sectionSize(column),
                header->height());
        QList<int> rows;
        for (int y = 0; y < image.height(); ++y) {
            int count = 0;
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == XPFixedColors::sortMark() ? 1 : 0;
            if (count > 0)
                rows.append(count);
        }
        return rows;
    }

    ClientDataSet dataSet;
    std::unique_ptr<DataSetTableModel> model;
    QTableView grid;
};

TEST_F(SortMarkTest, MarkFollowsTheDataSetIndexAndItsDirection)
{
    const QHeaderView &header = *grid.horizontalHeader();
    EXPECT_EQ(XP::GetSortState(header, 0), XP::SortState::None);
    EXPECT_THAT(markRows(0), testing::IsEmpty());

    dataSet.SetIndexFieldNames(QStringLiteral("codigo"));
    EXPECT_EQ(XP::GetSortState(header, 0), XP::SortState::Ascending);
    EXPECT_EQ(XP::GetSortState(header, 1), XP::SortState::None);
    // Ascending points down: widest on top.
    EXPECT_EQ(markRows(0), QList<int>({7, 5, 3, 1}));
    EXPECT_THAT(markRows(1), testing::IsEmpty());

    dataSet.AddIndex({QStringLiteral("porNome"), QStringLiteral("NOME"),
                      ClientDataSet::IndexOrder::Descending});
    dataSet.SetIndexName(QStringLiteral("porNome"));
    EXPECT_EQ(XP::GetSortState(header, 0), XP::SortState::None);
    EXPECT_EQ(XP::GetSortState(header, 1), XP::SortState::Descending);
    EXPECT_EQ(markRows(1), QList<int>({1, 3, 5, 7}));
}

TEST_F(SortMarkTest, GridOverAnotherModelShowsNoMark)
{
    QStandardItemModel other(2, 2);
    grid.setModel(&other);
    EXPECT_EQ(XP::GetSortState(*grid.horizontalHeader(), 0), XP::SortState::None);
}

TEST_F(TEvXPStyleTest, PopupItemsGrowBy74And5WhileBarItemsKeepTheirSize)
{
    QMenu menu;
    QStyleOptionMenuItem item;
    item.initFrom(&menu);
    item.text = QStringLiteral("Copiar\tCtrl+C");
    item.menuItemType = QStyleOptionMenuItem::Normal;
    const QSize contents(60, 16);
    const QStyle &base = *style->baseStyle();
    EXPECT_EQ(style->sizeFromContents(QStyle::CT_MenuItem, &item, contents, &menu),
              base.sizeFromContents(QStyle::CT_MenuItem, &item, contents, &menu) + QSize(74, 5));
    EXPECT_EQ(style->sizeFromContents(QStyle::CT_MenuBarItem, &item, contents, &menu),
              base.sizeFromContents(QStyle::CT_MenuBarItem, &item, contents, &menu));
}

// A panel with the usual controls.
std::unique_ptr<QWidget> controlPanel()
{
    auto panel = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(panel.get());
    layout->addWidget(new QPushButton(QStringLiteral("Gerar")));
    layout->addWidget(new QLineEdit(QStringLiteral("texto")));
    auto *combo = new QComboBox;
    combo->addItem(QStringLiteral("Janeiro"));
    layout->addWidget(combo);
    auto *check = new QCheckBox(QStringLiteral("Todos"));
    check->setChecked(true);
    layout->addWidget(check);
    auto *tool = new QToolButton;
    tool->setText(QStringLiteral("..."));
    layout->addWidget(tool);
    auto *group = new QGroupBox(QStringLiteral("Período"));
    group->setMinimumSize(80, 40);
    layout->addWidget(group);
    panel->resize(480, 60);
    return panel;
}

TEST_F(TEvXPStyleTest, SkippedSubtreeLooksPixelForPixelLikeTheBaseStyle)
{
    style->setSkipTag(99);
    auto skipped = controlPanel();
    skipped->setProperty("Tag", 99);
    auto restyled = controlPanel();
    skipped->show();
    restyled->show();
    settle();
    const QImage flatSkipped = skipped->grab().toImage();
    const QImage flatRestyled = restyled->grab().toImage();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    settle();
    EXPECT_EQ(flatSkipped, skipped->grab().toImage());
    EXPECT_NE(flatRestyled, restyled->grab().toImage());
}

TEST_F(TEvXPStyleTest, InactiveStyleGivesTheBaseLook)
{
    auto panel = controlPanel();
    panel->show();
    settle();
    style->setActive(false);
    const QImage inactive = panel->grab().toImage();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    settle();
    EXPECT_EQ(inactive, panel->grab().toImage());
}

} // namespace

// A tab the tab bar still marks as under the mouse, with the mouse elsewhere, is drawn as any
// other tab that is not selected: only the selected tab has the coloured top strip.
TEST_F(TEvXPStyleTest, TabMarkedHotWithoutTheMouseLooksLikeAnyOtherTab)
{
    struct TabBar : QTabBar
    {
        using QTabBar::initStyleOption;
    } bar;
    bar.addTab(QStringLiteral("Geração de Arquivos"));
    bar.addTab(QStringLiteral("Órgão"));
    bar.resize(300, 24);
    bar.show();
    settle();
    QCursor::setPos(bar.mapToGlobal(QPoint(-200, -200)));
    const auto paintedTab = [&](QStyle::State extra) {
        QStyleOptionTab option;
        bar.initStyleOption(&option, 1);
        option.state = (option.state & ~QStyle::State_MouseOver) | extra;
        QImage image(bar.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        style->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, &bar);
        return image;
    };
    EXPECT_EQ(paintedTab(QStyle::State_MouseOver), paintedTab({}));
}
