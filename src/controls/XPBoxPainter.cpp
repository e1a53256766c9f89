#include "controls/XPBoxPainter.h"

#include "controls/XPBackground.h"
#include "controls/XPDraw.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace XP {

namespace {

using C = XPColorScheme;
using namespace XPFixedColors;

// The platform's scroll-thumb width: the width of a combo box's drop-down button.
constexpr int dropDownWidth = 17;
constexpr int checkBoxSize = 13;

bool isHot(const QStyleOption &option)
{
    return (option.state & QStyle::State_Enabled) && (option.state & QStyle::State_MouseOver);
}

} // namespace

void PaintEditBorder(QPainter &painter, const QRect &rect, const QColor &ownColor,
                     const XPColorScheme &scheme)
{
    Frame3D(painter, rect, scheme[C::clEditBorder], scheme[C::clEditBorder]);
    Frame3D(painter, rect.adjusted(1, 1, -1, -1), ownColor, ownColor);
}

void PaintComboBox(QPainter &painter, const QStyleOptionComboBox &option, const QWidget *widget,
                   const XPColorScheme &scheme)
{
    const QColor base = option.palette.color(QPalette::Base);
    painter.fillRect(option.rect, base);
    PaintEditBorder(painter, option.rect, base, scheme);
    const QRect client = option.rect.adjusted(2, 2, -2, -2);
    const QRect strip(client.x() + client.width() - dropDownWidth, client.y(), dropDownWidth,
                      client.height());
    bool hot = isHot(option);
    if (hot && option.editable && widget)
        hot = strip.contains(widget->mapFromGlobal(QCursor::pos()));
    ArrowButton button;
    button.enabled = option.state & QStyle::State_Enabled;
    button.pressed = option.state & QStyle::State_Sunken;
    button.hot = hot;
    button.size = 1;
    button.direction = Direction::Down;
    button.window = base;
    DrawArrowButton(painter, strip, scheme, button);
}

void PaintUpDown(QPainter &painter, const QStyleOptionSpinBox &option, const QRect &up,
                 const QRect &down, const XPColorScheme &scheme)
{
    const QColor base = option.palette.color(QPalette::Base);
    for (const auto &[rect, part, direction] :
         {std::tuple {up, QStyle::SC_SpinBoxUp, Direction::Up},
          std::tuple {down, QStyle::SC_SpinBoxDown, Direction::Down}}) {
        const bool active = option.activeSubControls & part;
        ArrowButton button;
        button.enabled = (option.state & QStyle::State_Enabled)
                         && (option.stepEnabled
                             & (part == QStyle::SC_SpinBoxUp ? QAbstractSpinBox::StepUpEnabled
                                                             : QAbstractSpinBox::StepDownEnabled));
        button.pressed = active && (option.state & QStyle::State_Sunken);
        button.hot = active && isHot(option);
        button.direction = direction;
        button.window = base;
        painter.fillRect(rect, base);
        DrawArrowButton(painter, rect, scheme, button);
    }
}

void PaintCheckBox(QPainter &painter, const QStyleOption &option, const XPColorScheme &scheme)
{
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool pressed = option.state & QStyle::State_Sunken;
    const bool hot = isHot(option);
    const QRect box(option.rect.x(), option.rect.y() + (option.rect.height() - checkBoxSize) / 2,
                    checkBoxSize, checkBoxSize);
    const QColor window = option.palette.color(QPalette::Base);
    const QColor shadow = option.palette.color(QPalette::Active, QPalette::Dark);
    const QColor brush
            = !enabled ? window
                       : (pressed ? scheme[C::clBtnFaceShadow] : scheme[C::clBtnFaceLight]);
    RoundRect(painter, box, 0, enabled ? scheme[C::clCheckBorder] : shadow, brush);
    if (enabled && hot)
        DrawFrameSet(painter, box.adjusted(1, 1, -1, -1), frameSet(FrameHot));
    else if (enabled && !pressed)
        DrawFrameSet(painter, box.adjusted(1, 1, -1, -1), frameSet(FrameBoxIdle));
    if (option.state & QStyle::State_NoChange)
        painter.fillRect(box.adjusted(3, 3, -3, -3),
                         hot ? scheme[C::clCheckMark] : scheme[C::clCheckMarkGrayed]);
    else if (option.state & QStyle::State_On)
        DrawCheckMark(painter, box, enabled ? checkMarkPen() : shadow);
}

void PaintGroupBox(QPainter &painter, const QStyleOptionGroupBox &option, const QWidget *widget,
                   const XPColorScheme &scheme)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const QColor own = backgroundOf(widget, option.palette, scheme);
    const QRect r = option.rect.adjusted(0, metrics.height() / 2 - 1, 0, 0);
    RoundRect(painter, r.adjusted(1, 1, -1, -1), 6, scheme[C::clGroupBoxBorder]);
    if (option.text.isEmpty())
        return;
    const bool parentFont = !widget || !widget->testAttribute(Qt::WA_SetFont);
    const QRect title(8, 0, metrics.horizontalAdvance(option.text) + 1, metrics.height());
    painter.fillRect(title.translated(option.rect.topLeft()), own);
    painter.save();
    painter.setPen(parentFont ? scheme[C::clGroupBoxTitle]
                              : option.palette.color(QPalette::WindowText));
    painter.drawText(title.translated(option.rect.topLeft()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                     option.text);
    painter.restore();
}

void PaintProgressBar(QPainter &painter, const QRect &rect, const QColor &background,
                      const XPColorScheme &scheme)
{
    Frame3D(painter, rect, background, background);
    RoundRect(painter, rect, 4, scheme[C::clProgressBorder]);
    DrawFrameSet(painter, rect.adjusted(1, 1, -1, -1), frameSet(FrameBoxIdle));
    DrawCorners(painter, rect, scheme[C::clProgressBorder], background);
}

} // namespace XP
