/*
 * Each draw, size, metric and hint request goes first through restyles(); when it holds, a
 * drawFlat… dispatcher hands the element to one of the XP painters and returns true, and on false,
 * whether the widget is skipped or the element is not handled, the Fusion style under this proxy
 * draws it. The colour scheme, the Active flag and the skip tag are the shared state; each setter
 * repaints every widget of the application, but only when something actually changed. Accent room
 * for labels and list rows is applied whatever the look, while hover events and the menu metrics
 * follow restyles().
 */
#include "controls/TEvXPStyle.h"

#include "controls/AccentRoom.h"
#include "controls/FlatLookHints.h"
#include "controls/XPBackground.h"
#include "controls/XPBoxPainter.h"
#include "controls/XPButtonPainter.h"
#include "controls/XPDraw.h"
#include "controls/XPHeaderPainter.h"
#include "controls/XPMenuPainter.h"
#include "controls/XPTabPainter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>

namespace {

using C = XPColorScheme;

// The border, two rings and a bar at least a pixel high.
constexpr int minimumGaugeHeight = 7;

// A panel of a status bar draws a divider at its right unless it is the rightmost one.
bool isLastStatusPanel(const QWidget &panel)
{
    // Only direct children of the status bar are compared, and the panel must have a parent
    // widget. Any visible sibling further right means this panel is not the last. A size grip is
    // ignored, so the panel just left of the grip still counts as the last one and draws no
    // divider.
    for (const QWidget *sibling :
         panel.parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (sibling != &panel && sibling->isVisible() && sibling->x() > panel.x()
            && !sibling->inherits("QSizeGrip"))
            return false;
    }
    return true;
}

// The line in the header face around a list view's column header, inside the edit border.
void paintListViewHeaderLine(QPainter &painter, const QTreeView &view, const XPColorScheme &scheme)
{
    const QHeaderView *header = view.header();
    if (!header || header->isHidden())
        return;
    // The header's rectangle in the view's coordinates. Right and bottom lie two pixels past it.
    // For a header at (1,1) of 100×20, right is 1+100+2 = 103 and bottom is 23, so the left and
    // right lines run from y 1 through 22 and the top line spans x 1 through 102.
    const QRect headerArea(header->mapTo(&view, QPoint(0, 0)), header->size());
    const int right = headerArea.x() + headerArea.width() + 2;
    const int bottom = headerArea.y() + headerArea.height() + 2;
    const QColor face = scheme[C::clGridHeaderFace];
    painter.fillRect(1, 1, 1, bottom - 1, face);
    painter.fillRect(1, 1, right - 1, 1, face);
    painter.fillRect(right, 1, 1, bottom - 1, face);
}

} // namespace

// QProxyStyle takes ownership of the Fusion style it is given, and every element this class does
// not paint falls through to it.
TEvXPStyle::TEvXPStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{ }

// Calling this again returns the instance already set on the application instead of making a
// second one; QApplication::setStyle takes ownership of a new style.
TEvXPStyle *TEvXPStyle::install()
{
    if (auto *style = qobject_cast<TEvXPStyle *>(QApplication::style()))
        return style;
    auto *style = new TEvXPStyle;
    QApplication::setStyle(style);
    return style;
}

void TEvXPStyle::setActive(bool active)
{
    // Returning early avoids repainting every widget of the application when the flag does not
    // change.
    if (active == m_active)
        return;
    m_active = active;
    repaintAll();
}

void TEvXPStyle::setSkipTag(int tag)
{
    // A tag of 0 turns skipping off (see restyles), so changing to or from 0 repaints everything
    // as well.
    if (tag == m_skipTag)
        return;
    m_skipTag = tag;
    repaintAll();
}

void TEvXPStyle::ChangeColor(const QString &id, const QColor &color)
{
    // The scheme reports whether the name was known and the colour set; only then is a repaint
    // worth its cost.
    if (m_scheme.ChangeColor(id, color))
        repaintAll();
}

void TEvXPStyle::repaintAll()
{
    // The style is shared by all windows, so every widget is scheduled for repainting; update()
    // only queues the paint.
    for (QWidget *widget : QApplication::allWidgets())
        widget->update();
}

bool TEvXPStyle::restyles(const QWidget *widget) const
{
    if (!m_active)
        return false;
    // With no skip tag, a widget without a "Tag" property (which toInt turns into 0) can never
    // match, so the walk is skipped.
    if (m_skipTag == 0)
        return true;
    // The widget itself and each of its ancestors are checked. A null widget skips the loop and
    // counts as restyled. With SkipTag 5, a button inside a group box whose Tag is 5 keeps the
    // base look.
    for (; widget; widget = widget->parentWidget()) {
        if (widget->property("Tag").toInt() == m_skipTag)
            return false;
    }
    return true;
}

// Hot tracking: the controls whose parts light up under the mouse repaint on entering and
// leaving. Labels keep room for the accents of capitals in any look.
void TEvXPStyle::polish(QWidget *widget)
{
    // The base polish runs first so the attributes set below are not overwritten by Fusion.
    QProxyStyle::polish(widget);
    if (auto *label = qobject_cast<QLabel *>(widget))
        AccentRoom::reserve(*label);
    // setActive and setSkipTag only repaint and never polish again, so this attribute reflects
    // restyles() at the time the widget was polished.
    if (restyles(widget)
        && (qobject_cast<QTabBar *>(widget) || qobject_cast<QHeaderView *>(widget)
            || qobject_cast<QToolButton *>(widget)))
        widget->setAttribute(Qt::WA_Hover);
}

void TEvXPStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    // The flat painter gets the first try; a false return means it drew nothing and the base style
    // paints the element.
    if (restyles(widget) && drawFlatPrimitive(element, option, painter, widget))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

bool TEvXPStyle::drawFlatPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_FrameLineEdit:
    case PE_Frame:
        // Line-edit frames and plain frames share the edit border; drawEditFrame narrows plain
        // frames down to scroll areas.
        return drawEditFrame(element, option, painter, widget);
    case PE_PanelMenu:
    case PE_FrameMenu:
        return drawMenuPrimitive(element, option, painter, widget);
    case PE_PanelStatusBar:
    case PE_FrameStatusBarItem:
        return drawStatusBarPrimitive(element, option, painter, widget);
    case PE_IndicatorCheckBox:
        XP::PaintCheckBox(*painter, *option, m_scheme);
        return true;
    case PE_FrameTabWidget:
        XP::PaintPageControl(*painter, option->rect, m_scheme);
        return true;
    case PE_PanelScrollAreaCorner:
        // Only item views fill the corner between their scroll bars with the header face; other
        // scroll areas keep the base corner.
        if (!qobject_cast<const QAbstractItemView *>(widget))
            return false;
        painter->fillRect(option->rect, m_scheme[C::clGridHeaderFace]);
        return true;
    default:
        // Any other element stays with the base style, and so does the gauge frame when
        // drawGaugeFrame declines it.
        return element == FlatLookHints::PE_GaugeFrame && drawGaugeFrame(option, painter, widget);
    }
}

// Edits, and the views and memos that scroll, get the flat edit border.
bool TEvXPStyle::drawEditFrame(PrimitiveElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    // A plain frame that is not a scroll area, such as a bare QFrame, is left to the base style.
    // Line-edit frames are always drawn here.
    if (element == PE_Frame && !qobject_cast<const QAbstractScrollArea *>(widget))
        return false;
    XP::PaintEditBorder(*painter, option->rect, option->palette.color(QPalette::Base), m_scheme);
    // Tree views also get the header face line, drawn after the border so that it lies inside it.
    if (const auto *view = qobject_cast<const QTreeView *>(widget))
        paintListViewHeaderLine(*painter, *view, m_scheme);
    return true;
}

bool TEvXPStyle::drawMenuPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const
{
    if (!qobject_cast<const QMenu *>(widget))
        return false;
    // The Active group is read, so a menu's border keeps one colour whether or not its window has
    // focus. The same colour is passed to both sides of Frame3D, which makes the border flat.
    const QColor border = option->palette.color(QPalette::Active, QPalette::Dark);
    if (element == PE_PanelMenu)
        painter->fillRect(option->rect, option->palette.color(QPalette::Base));
    else
        XP::Frame3D(*painter, option->rect, border, border);
    return true;
}

bool TEvXPStyle::drawStatusBarPrimitive(PrimitiveElement element, const QStyleOption *option,
                                        QPainter *painter, const QWidget *widget) const
{
    const QColor face = option->palette.color(QPalette::Window);
    // This always returns true. An item frame without a widget, or the rightmost panel, is
    // therefore left blank rather than given to the base style.
    if (element == PE_PanelStatusBar)
        XP::PaintStatusBar(*painter, option->rect, face, m_scheme);
    else if (widget && !isLastStatusPanel(*widget))
        XP::PaintStatusDivider(*painter, option->rect, face, m_scheme);
    return true;
}

// A gauge too thin for the frame and its inner rings keeps showing its bar.
bool TEvXPStyle::drawGaugeFrame(const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    // A rectangle shorter than 7 pixels, 6 for example, returns false so that the base style
    // paints the gauge.
    if (option->rect.height() < minimumGaugeHeight)
        return false;
    XP::PaintProgressBar(*painter, option->rect,
                         XP::backgroundOf(widget, option->palette, m_scheme), m_scheme);
    return true;
}

void TEvXPStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    if (restyles(widget) && drawFlatControl(element, option, painter, widget))
        return;
    QProxyStyle::drawControl(element, option, painter, widget);
}

bool TEvXPStyle::drawFlatControl(ControlElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    // drawPushButton paints both the bevel and the label, so the base push button is never asked.
    case CE_PushButton:
        drawPushButton(option, painter, widget);
        return true;
    case CE_PushButtonBevel:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
            XP::PaintButton(*painter, *button, widget, m_scheme);
        return true;
    case CE_Header:
    case CE_HeaderEmptyArea:
        drawHeader(element, option, painter, widget);
        return true;
    case CE_MenuItem:
    case CE_MenuBarItem:
    case CE_MenuEmptyArea:
    case CE_MenuBarEmptyArea:
        return drawMenuControl(element, option, painter, widget);
    case CE_ProgressBarGroove:
    case CE_ProgressBarContents:
        drawProgressBar(element, option, painter, widget);
        return true;
    case CE_ProgressBarLabel:
        drawProgressBarLabel(option, painter);
        return true;
    case CE_TabBarTabShape:
        return drawTabShape(option, painter, widget);
    case CE_ShapedFrame:
        // The panels of a status bar are flat; the bar draws the dividers between them.
        if (!widget || !qobject_cast<const QStatusBar *>(widget->parentWidget()))
            return false;
        painter->fillRect(option->rect, option->palette.color(QPalette::Window));
        return true;
    default:
        return false;
    }
}

void TEvXPStyle::drawHeader(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    if (element == CE_HeaderEmptyArea) {
        const auto *header = qobject_cast<const QHeaderView *>(widget);
        // The empty area is told whether the header has any sections, so a header with no columns
        // can be drawn differently.
        XP::PaintHeaderEmptyArea(*painter, option->rect, header && header->count() > 0, m_scheme);
    } else if (const auto *section = qstyleoption_cast<const QStyleOptionHeader *>(option)) {
        XP::PaintHeaderSection(*painter, *section, widget, m_scheme);
    }
}

// Menus and menu bars only: a combo box draws its list's items as menu items too, and they keep
// the base look.
bool TEvXPStyle::drawMenuControl(ControlElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    if (!qobject_cast<const QMenu *>(widget) && !qobject_cast<const QMenuBar *>(widget))
        return false;
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    // Empty areas, and items whose option is not a menu-item option, are only filled with the Base
    // colour.
    if (element == CE_MenuEmptyArea || element == CE_MenuBarEmptyArea || !item)
        painter->fillRect(option->rect, option->palette.color(QPalette::Base));
    else
        XP::DrawMenuItem(*painter, *item,
                         element == CE_MenuBarItem ? XP::MenuItemKind::Bar
                                                   : XP::MenuItemKind::Popup);
    return true;
}

// Tabs along the top of a page control; tabs on the other sides keep the base look. A tab is
// drawn hot only while the mouse is on it: the tab bar keeps a tab marked as under the mouse
// after tabs were shown or hidden under it, and a hot tab looks much like the selected one.
bool TEvXPStyle::drawTabShape(const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    // Tab bars on the sides or at the bottom, and options that are not tab options, return false
    // so the base draws them.
    if (!tab || (tab->shape != QTabBar::RoundedNorth && tab->shape != QTabBar::TriangularNorth))
        return false;
    const QWidget *pageControl = widget ? widget->parentWidget() : nullptr;
    // The option is copied so that clearing the hover bit does not change the caller's option.
    QStyleOptionTab shown = *tab;
    // The tab's rectangle is in the tab bar's coordinates, so the global cursor position is mapped
    // into the tab bar before testing.
    if (widget && !tab->rect.contains(widget->mapFromGlobal(QCursor::pos())))
        shown.state &= ~State_MouseOver;
    // The background is taken from the tab bar's parent, so the tab blends with the page control
    // around it.
    XP::DrawTab(*painter, shown, XP::backgroundOf(pageControl, option->palette, m_scheme),
                m_scheme);
    return true;
}

void TEvXPStyle::drawPushButton(const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button)
        return;
    // The flat bevel is painted first, then the base style draws only the label on top of it.
    XP::PaintButton(*painter, *button, widget, m_scheme);
    QStyleOptionButton label = *button;
    // Disabled buttons use the scheme's grey text instead of the palette's.
    label.palette.setColor(QPalette::Disabled, QPalette::ButtonText, m_scheme[C::clBtnGrayText]);
    // The label is narrowed by 3 pixels on each side, so an 80-pixel button centres its text in 74
    // pixels.
    label.rect = button->rect.adjusted(3, 0, -3, 0);
    QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
}

void TEvXPStyle::drawProgressBar(ControlElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    if (!bar)
        return;
    if (element == CE_ProgressBarGroove) {
        // The groove is filled with the progress background first; PaintProgressBar then draws the
        // frame over it.
        painter->fillRect(bar->rect, m_scheme[C::clProgressBackground]);
        XP::PaintProgressBar(*painter, bar->rect, XP::backgroundOf(widget, bar->palette, m_scheme),
                             m_scheme);
        return;
    }
    // The bar sits 3 pixels inside the frame. For a 106-pixel rectangle, inside is 100 wide; with
    // minimum 0, maximum 200 and progress 50, filled = 100 × 50 / 200 = 25 pixels.
    const QRect inside = bar->rect.adjusted(3, 3, -3, -3);
    // The range and the product are taken in 64 bits, since maximum minus minimum, or width times
    // progress, can overflow an int.
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    // A busy bar, whose minimum equals its maximum, or an inverted range draws no fill and so
    // avoids a division by zero.
    if (range <= 0)
        return;
    const int filled = int(inside.width() * (qint64(bar->progress) - bar->minimum) / range);
    painter->fillRect(QRect(inside.x(), inside.y(), filled, inside.height()),
                      m_scheme[C::clProgressBar]);
}

// The text once, in the middle, over bar and background alike.
void TEvXPStyle::drawProgressBarLabel(const QStyleOption *option, QPainter *painter) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    if (!bar || !bar->textVisible)
        return;
    // save and restore keep the text pen from leaking into later painting with the same painter.
    painter->save();
    painter->setPen(bar->palette.color(QPalette::Text));
    painter->drawText(bar->rect, Qt::AlignCenter | Qt::TextSingleLine, bar->text);
    painter->restore();
}

void TEvXPStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                    QPainter *painter, const QWidget *widget) const
{
    if (restyles(widget) && drawFlatComplexControl(control, option, painter, widget))
        return;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

bool TEvXPStyle::drawFlatComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    switch (control) {
    case CC_ComboBox:
        // A combo box always counts as handled; when the option is not a combo option, nothing is
        // drawn.
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option))
            XP::PaintComboBox(*painter, *combo, widget, m_scheme);
        return true;
    case CC_SpinBox:
        drawSpinBox(option, painter, widget);
        return true;
    case CC_ToolButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option))
            XP::PaintToolButton(*painter, *button, widget, m_scheme);
        return true;
    case CC_GroupBox: {
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        // Group boxes with a check box in their title are left to the base style, which draws the
        // check box.
        if (!box || (box->subControls & SC_GroupBoxCheckBox))
            return false;
        XP::PaintGroupBox(*painter, *box, widget, m_scheme);
        return true;
    }
    default:
        return false;
    }
}

void TEvXPStyle::drawSpinBox(const QStyleOptionComplex *option, QPainter *painter,
                             const QWidget *widget) const
{
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
    if (!spin)
        return;
    // The base draws the whole spin box first, including its text field; the flat border and the
    // arrows are then painted over it.
    QProxyStyle::drawComplexControl(CC_SpinBox, option, painter, widget);
    if (spin->frame)
        XP::PaintEditBorder(*painter, spin->rect, spin->palette.color(QPalette::Base), m_scheme);
    if (spin->buttonSymbols == QAbstractSpinBox::NoButtons)
        return;
    // The arrow rectangles come from this style's subControlRect, so they match where the base
    // placed its buttons.
    XP::PaintUpDown(*painter, *spin, subControlRect(CC_SpinBox, spin, SC_SpinBoxUp, widget),
                    subControlRect(CC_SpinBox, spin, SC_SpinBoxDown, widget), m_scheme);
}

QSize TEvXPStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                   const QWidget *widget) const
{
    // The base size is always computed, and each adjustment below starts from it.
    const QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Only items of restyled popup menus are measured by the flat look; menu-bar items keep the
    // base size.
    if (type == CT_MenuItem && qobject_cast<const QMenu *>(widget) && restyles(widget))
        return XP::MeasureMenuItem(base, XP::MenuItemKind::Popup);
    // A list's row holds the accents of its capitals, in any look.
    if (type == CT_ItemViewItem && option)
        return base + QSize(0, AccentRoom::above(option->fontMetrics));
    return base;
}

// A menu keeps a one-pixel border of its own around the items, which fill their whole width.
int TEvXPStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                            const QWidget *widget) const
{
    // Any other metric, and menus while not restyled, fall back to the base style.
    if (metric == PM_MenuPanelWidth && qobject_cast<const QMenu *>(widget) && restyles(widget))
        return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int TEvXPStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    // This hint answers whether this style paints edit buttons for the widget: 1 when it is
    // restyled and 0 otherwise. Every other hint goes to the base style.
    if (hint == FlatLookHints::SH_PaintsEditButtons)
        return restyles(widget) ? 1 : 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
