#pragma once

#include "controls/XPColorScheme.h"
#include "controls/XPFixedColors.h"

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

class QImage;
class QPainter;

// The drawing primitives of the flat look, free functions on a painter or an image. Rectangles
// are taken as the platform takes them: their right and bottom edges (x + width, y + height) lie
// outside. Lines leave out their end point, as the platform draws them.
namespace XP {

enum class Direction { Up, Down, Left, Right };
enum class GradientDirection { Horizontal, Vertical, Diagonal };
enum class GlyphLayout { Left, Right, Top, Bottom };

// Per channel c1 + percent x (c2 - c1) / 100, truncated toward zero.
QColor BlendColor(const QColor &c1, const QColor &c2, int percent);

// A one-pixel line from `from` up to, not including, `to`, in the given colour.
void PixelLine(QPainter &painter, QPoint from, QPoint to, const QColor &color);
// A rectangle whose corners are cut by cornerSize / 2 pixels, outlined in pen and filled with
// brush (none when brush is invalid).
void RoundRect(QPainter &painter, const QRect &rect, int cornerSize, const QColor &pen,
               const QColor &brush = QColor());
// The top and left edges in one colour, the bottom and right edges in another.
void Frame3D(QPainter &painter, const QRect &rect, const QColor &topLeft,
             const QColor &bottomRight);

// Rounds a one-pixel frame: three pixels at each corner in the blend of border and background.
void DrawCorners(QPainter &painter, const QRect &rect, const QColor &border,
                 const QColor &background);
// Only the four outermost corner pixels.
void DrawCornerPixels(QPainter &painter, const QRect &rect, const QColor &border,
                      const QColor &background);
// 256 steps from startColor (top, left or top-left corner) to endColor.
void GradientFill(QPainter &painter, const QRect &rect, GradientDirection direction,
                  const QColor &endColor, const QColor &startColor);
// Two nested 3D frames: the outer colours on rect, the inner ones one pixel in.
void DrawFrameSet(QPainter &painter, const QRect &rect, const FrameSet &set);
// A chevron of three strokes around the rectangle's centre.
void DrawArrow(QPainter &painter, const QRect &rect, Direction direction, int size,
               const QColor &color);
void DrawCheckMark(QPainter &painter, const QRect &rect, const QColor &color);
// The dotted rectangle the platform draws around a focused control, on the rectangle's own
// pixels (right() and bottom() included).
void DrawFocusRect(QPainter &painter, const QRect &rect);

struct ArrowButton
{
    bool enabled = true;
    bool pressed = false;
    bool hot = false;
    int size = 0;
    Direction direction = Direction::Down;
    QColor window; // what lies around the button's corners
};
void DrawArrowButton(QPainter &painter, const QRect &rect, const XPColorScheme &scheme,
                     const ArrowButton &button);

struct GlyphText
{
    QPixmap glyph;
    bool centred = true; // glyph and text centred as a group (else the glyph 5 from the left)
    bool pressed = false; // both one pixel right and down
    GlyphLayout layout = GlyphLayout::Left;
    int spacing = 4;
    QString text;
};
// Places a glyph and a one-line caption in the rectangle; the text takes the painter's font and
// pen and ends in an ellipsis when it does not fit.
void DrawGlyphText(QPainter &painter, const QRect &rect, const GlyphText &content);

// Every pixel becomes the grey of its mean channel plus lift, never above 246.
void GrayBitmap(QImage &image, int lift);

} // namespace XP
