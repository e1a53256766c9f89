#include "controls/XPButtonPainter.h"

#include "controls/EditButton.h"
#include "controls/XPBackground.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

namespace XP {

namespace {

using C = XPColorScheme;
using namespace XPFixedColors;

bool isDefaultFrameShown(const QStyleOptionButton &option, const QWidget *widget)
{
    if (!(option.features & QStyleOptionButton::DefaultButton))
        return false;
    const QWidget *focused = QApplication::focusWidget();
    return !qobject_cast<const QPushButton *>(focused) || focused == widget;
}

QColor faceBrush(const ButtonFace &face, const XPColorScheme &scheme)
{
    if (face.flat && !face.enabled)
        return face.background;
    if (face.pressed)
        return BlendColor(scheme[C::clBtnFaceShadow], scheme[C::clBtnFaceLight], 50);
    if (face.down)
        return scheme[C::clBtnFaceShadow];
    if (face.hot || !face.flat)
        return scheme[C::clBtnFaceLight];
    return face.background;
}

QColor facePen(const ButtonFace &face, const XPColorScheme &scheme)
{
    if (!face.flat)
        return scheme[C::clBtnBorder];
    if (!face.enabled)
        return face.background;
    if (face.hot)
        return scheme[C::clBtnBorder];
    if (face.down)
        return scheme[C::clBtnGrayText];
    return face.background;
}

QRect drawDropDownPart(QPainter &painter, const ButtonFace &face, const XPColorScheme &scheme)
{
    const QRect r = face.rect;
    const int right = r.x() + r.width();
    if (face.hot)
        Frame3D(painter, QRect(right - 14, r.y() + 3, 2, r.height() - 5), scheme[C::clBtnGrayText],
                QColor(Qt::white));
    DrawArrow(painter, QRect(right - 12, r.y() + 3, 8, r.height() - 6), Direction::Down, 0,
              scheme[C::clArrow]);
    return QRect(r.x(), r.y(), r.width() - 15, r.height());
}

QPixmap toolButtonGlyph(const QStyleOptionToolButton &option)
{
    if (option.icon.isNull() || option.toolButtonStyle == Qt::ToolButtonTextOnly)
        return {};
    const QIcon::Mode mode
            = !(option.state & QStyle::State_Enabled)
                      ? QIcon::Disabled
                      : (option.state & QStyle::State_MouseOver ? QIcon::Active : QIcon::Normal);
    const QIcon::State state = option.state & QStyle::State_On ? QIcon::On : QIcon::Off;
    return option.icon.pixmap(option.iconSize, 1.0, mode, state);
}

} // namespace

void PaintButton(QPainter &painter, const QStyleOptionButton &option, const QWidget *widget,
                 const XPColorScheme &scheme)
{
    const QRect r = option.rect;
    const QColor background = backgroundOf(widget, option.palette, scheme);
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool pressed = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const bool hot = enabled && (option.state & QStyle::State_MouseOver);
    const int gradientTop = r.y() + (hot && !pressed ? r.height() / 2 : r.height() / 4);
    const QRect gradient(r.x(), gradientTop, r.width(), r.y() + r.height() - gradientTop);
    if (pressed) {
        painter.fillRect(r, scheme[C::clBtnFaceSilver]);
        GradientFill(painter, gradient, GradientDirection::Vertical, Qt::white,
                     scheme[C::clBtnFaceSilver]);
    } else {
        painter.fillRect(r, Qt::white);
        GradientFill(painter, gradient, GradientDirection::Vertical, scheme[C::clBtnFaceSilver],
                     scheme[C::clBtnFaceLight]);
    }
    RoundRect(painter, r, 4, scheme[C::clBtnBorder]);
    const bool focused = option.state & QStyle::State_HasFocus;
    if (!pressed) {
        if (hot)
            DrawFrameSet(painter, r.adjusted(1, 1, -1, -1), frameSet(FrameHot));
        else if (focused || isDefaultFrameShown(option, widget))
            DrawFrameSet(painter, r.adjusted(1, 1, -1, -1), frameSet(FrameFocus));
    }
    DrawCorners(painter, r, scheme[C::clBtnBorder], background);
    if (focused)
        DrawFocusRect(painter, r.adjusted(2, 2, -2, -2));
}

void DrawButtonFace(QPainter &painter, const ButtonFace &face, const XPColorScheme &scheme)
{
    const QColor brush = faceBrush(face, scheme);
    const QColor pen = facePen(face, scheme);
    if (brush != face.background)
        RoundRect(painter, face.rect, 4, pen, brush);
    else if (pen != face.background)
        RoundRect(painter, face.rect, 4, pen);
    const QRect content = face.dropDown ? drawDropDownPart(painter, face, scheme) : face.rect;
    painter.save();
    if (!face.enabled)
        painter.setPen(scheme[C::clBtnGrayText]);
    DrawGlyphText(painter, content,
                  {face.glyph, face.centred, face.down || (face.hot && face.pressed), face.layout,
                   face.spacing, face.caption});
    painter.restore();
    if (face.enabled && !face.pressed && !face.down) {
        if (face.hot || !face.flat)
            DrawFrameSet(painter, face.rect.adjusted(1, 1, -1, -1),
                         frameSet(face.hot && !face.flat ? FrameHot : FrameButtonIdle));
    }
    if (!face.flat || (face.hot && face.enabled))
        DrawCorners(painter, face.rect, scheme[C::clBtnBorder], face.background);
    else if (face.down && face.enabled)
        DrawCorners(painter, face.rect, scheme[C::clBtnGrayText], face.background);
}

void PaintToolButton(QPainter &painter, const QStyleOptionToolButton &option, const QWidget *widget,
                     const XPColorScheme &scheme)
{
    const auto *toolBar = widget ? qobject_cast<const QToolBar *>(widget->parentWidget()) : nullptr;
    ButtonFace face;
    face.rect = option.rect;
    face.enabled = option.state & QStyle::State_Enabled;
    face.hot = face.enabled && (option.state & QStyle::State_MouseOver);
    face.pressed = option.state & QStyle::State_Sunken;
    face.down = option.state & QStyle::State_On;
    // The edits' picture buttons stand for raised buttons, though they do not raise themselves.
    face.flat
            = (option.state & QStyle::State_AutoRaise) && !qobject_cast<const EditButton *>(widget);
    face.dropDown = option.features & QStyleOptionToolButton::MenuButtonPopup;
    face.background = backgroundOf(widget, option.palette, scheme);
    face.glyph = toolButtonGlyph(option);
    if (option.toolButtonStyle != Qt::ToolButtonIconOnly || option.icon.isNull())
        face.caption = option.text;
    const bool textBeside = option.toolButtonStyle == Qt::ToolButtonTextBesideIcon;
    const bool textUnder = option.toolButtonStyle == Qt::ToolButtonTextUnderIcon;
    if (toolBar) {
        face.centred = !textBeside;
        face.layout = textBeside ? GlyphLayout::Left : GlyphLayout::Top;
        face.spacing = textBeside ? 2 : 1;
        if (face.hot || face.down || !face.flat)
            Frame3D(painter, face.rect, face.background, face.background);
    } else {
        face.layout = textUnder ? GlyphLayout::Top : GlyphLayout::Left;
    }
    DrawButtonFace(painter, face, scheme);
    if (option.features & QStyleOptionToolButton::Arrow) {
        const Direction direction = option.arrowType == Qt::UpArrow     ? Direction::Up
                                    : option.arrowType == Qt::DownArrow ? Direction::Down
                                    : option.arrowType == Qt::LeftArrow ? Direction::Left
                                                                        : Direction::Right;
        DrawArrow(painter, face.rect, direction, 0,
                  face.enabled ? scheme[C::clArrow] : scheme[C::clArrowDisable]);
    }
}

} // namespace XP
