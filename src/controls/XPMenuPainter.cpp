/*
 * Paints owner-drawn menu items. DrawMenuItem fills the item with the window colour and gives
 * popup items a horizontal gradient icon column. It then layers the selection frame, the check box
 * and the icon, and last either a separator line or the caption. It does all this between save and
 * restore, so the pen and font it sets do not reach the caller. MeasureMenuItem adds the room that
 * this layout needs to popup items, and every colour is built once from platform colour values.
 */
#include "controls/XPMenuPainter.h"

#include "controls/PlatformColor.h"
#include "controls/XPDraw.h"

#include <QPainter>
#include <QStyleOption>

namespace XP {

namespace {

// Every popup item has this column, even without an icon, so that captions line up; a bar item has
// it only when it shows an icon.
constexpr int iconColumnWidth = 24;
constexpr int captionMargin = 6;

// Converts a colour value in the platform's encoding through PlatformColor; every colour of this
// file is made this way.
QColor platform(quint32 value)
{
    return PlatformColor::toQColor(value);
}

const QColor navy = platform(PlatformColor::clNavy);
const QColor iconColumnEnd = platform(0xE4AD87);
const QColor barHotEnd = platform(0x97D4FF);
const QColor popupSelected = platform(0xC2EEFF);
const QColor checkBoxSelected = platform(0x3E80FE);
const QColor checkBox = platform(0x6FC0FF);
const QColor separator = platform(0xCB8C6A);

// A navy frame surrounds the whole item. Popup items get a flat fill inside it, and bar items get
// a vertical gradient that fades toward the window colour.
void drawSelection(QPainter &painter, const QStyleOptionMenuItem &option, MenuItemKind kind,
                   const QColor &window)
{
    const QRect r = option.rect;
    RoundRect(painter, r, 0, navy);
    const QRect inside = r.adjusted(1, 1, -1, -1);
    if (kind == MenuItemKind::Popup) {
        painter.fillRect(inside, popupSelected);
        return;
    }
    // A pressed (sunken) bar item takes the icon column's colour as its gradient end; a hovered
    // one takes the hot colour.
    const QColor end = option.state & QStyle::State_Sunken ? iconColumnEnd : barHotEnd;
    GradientFill(painter, inside, GradientDirection::Vertical, end, BlendColor(window, end, 25));
}

// The box is inset 3 pixels and the 9x10 mark is centred in it. For a 24x22 column the box is
// 18x16 and the mark sits 4 pixels right and 3 down; odd remainders round toward the top left.
void drawCheck(QPainter &painter, const QRect &iconColumn, bool selected)
{
    const QRect box = iconColumn.adjusted(3, 3, -3, -3);
    RoundRect(painter, box, 0, navy, selected ? checkBoxSelected : checkBox);
    const QRect mark(box.x() + (box.width() - 9) / 2, box.y() + (box.height() - 10) / 2, 9, 10);
    DrawCheckMark(painter, mark, Qt::black);
}

void drawIcon(QPainter &painter, const QStyleOptionMenuItem &option, const QRect &iconColumn)
{
    // Icons are at most 16 pixels and never taller than the item. Disabled ones are greyed with
    // strength 20 before they are drawn at the column's left.
    const int size = std::min(16, iconColumn.height());
    QImage image = option.icon.pixmap(size).toImage();
    if (!(option.state & QStyle::State_Enabled))
        GrayBitmap(image, 20);
    DrawGlyphText(painter, iconColumn,
                  {QPixmap::fromImage(image), true, false, GlyphLayout::Left, 0, QString()});
}

void drawCaption(QPainter &painter, const QStyleOptionMenuItem &option, MenuItemKind kind,
                 const QRect &textArea)
{
    const bool enabled = option.state & QStyle::State_Enabled;
    painter.setPen(enabled ? platform(PlatformColor::clMenuText)
                           : platform(PlatformColor::clGrayText));
    QFont font = option.font;
    font.setBold(option.menuItemType == QStyleOptionMenuItem::DefaultItem);
    painter.setFont(font);
    const QRect area = textArea.adjusted(captionMargin, 0, -captionMargin, 0);
    // For "&Open\tCtrl+O" tab is 5, so "&Open" goes left and "Ctrl+O" goes right. Without a tab,
    // indexOf gives -1 and left(-1) returns the whole text.
    const qsizetype tab = option.text.indexOf(u'\t');
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    painter.drawText(area, flags | Qt::AlignLeft, option.text.left(tab));
    // Only popup items show the shortcut. It ends one more margin short of the right edge than the
    // caption area does.
    if (kind == MenuItemKind::Popup && tab >= 0)
        painter.drawText(area.adjusted(0, 0, -captionMargin, 0), flags | Qt::AlignRight,
                         option.text.mid(tab + 1));
    // The arrow takes the pen's colour, so it greys out together with a disabled caption.
    if (option.menuItemType == QStyleOptionMenuItem::SubMenu)
        DrawArrow(painter, QRect(area.right() - 4, area.y(), 8, area.height()), Direction::Right, 0,
                  painter.pen().color());
}

} // namespace

QSize MeasureMenuItem(QSize size, MenuItemKind kind)
{
    // Popup items grow by 74 pixels in width and 5 in height; for example 100x18 becomes 174x23.
    return kind == MenuItemKind::Bar ? size : size + QSize(74, 5);
}

void DrawMenuItem(QPainter &painter, const QStyleOptionMenuItem &option, MenuItemKind kind)
{
    const QColor window = platform(PlatformColor::clWindow);
    const QRect r = option.rect;
    const int b = kind == MenuItemKind::Bar && option.icon.isNull() ? 0 : iconColumnWidth;
    const QRect iconColumn(r.x(), r.y(), b, r.height());
    const QRect textArea(r.x() + b, r.y(), r.width() - b, r.height());
    painter.save();
    painter.fillRect(r, window);
    if (kind == MenuItemKind::Popup)
        GradientFill(painter, iconColumn, GradientDirection::Horizontal, iconColumnEnd, window);
    const bool selected = option.state & QStyle::State_Selected;
    // Separators never show a selection.
    if (selected && option.menuItemType != QStyleOptionMenuItem::Separator)
        drawSelection(painter, option, kind, window);
    // The check is drawn after the selection so that it sits on top of it.
    if (kind == MenuItemKind::Popup && option.checkType != QStyleOptionMenuItem::NotCheckable
        && option.checked)
        drawCheck(painter, iconColumn, selected);
    if (!option.icon.isNull())
        drawIcon(painter, option, iconColumn);
    if (option.menuItemType == QStyleOptionMenuItem::Separator)
        painter.fillRect(textArea.x() + captionMargin, r.y() + r.height() / 2,
                         r.x() + r.width() - textArea.x() - captionMargin, 1, separator);
    else
        drawCaption(painter, option, kind, textArea);
    painter.restore();
}

} // namespace XP
