#pragma once

#include "controls/XPDraw.h"

class QPainter;
class QStyleOptionButton;
class QStyleOptionToolButton;
class QWidget;

// The flat faces of push buttons, speed buttons (tool buttons outside a tool bar, the buttons
// inside the date and numeric edits among them) and tool-bar buttons.
namespace XP {

struct ButtonFace
{
    QRect rect;
    QString caption;
    QPixmap glyph;
    bool centred = true;
    bool hot = false;
    bool pressed = false;
    bool down = false;
    bool enabled = true;
    bool flat = false;
    bool dropDown = false;
    int spacing = 4;
    QColor background;
    GlyphLayout layout = GlyphLayout::Left;
};

// The bevel of a push button: face, border, hot or focus frame and focus rectangle.
void PaintButton(QPainter &painter, const QStyleOptionButton &option, const QWidget *widget,
                 const XPColorScheme &scheme);
void DrawButtonFace(QPainter &painter, const ButtonFace &face, const XPColorScheme &scheme);
// A tool button as a speed button, or as a tool-bar button when it stands in a tool bar.
void PaintToolButton(QPainter &painter, const QStyleOptionToolButton &option, const QWidget *widget,
                     const XPColorScheme &scheme);

} // namespace XP
