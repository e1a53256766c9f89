/*
 * Implements the flat look's primitives on a painter or an image. Lines, frames, corners and focus
 * dots are laid down as single pixels and runs with fillRect, so the painter's pen plays no part
 * in them. Every colour step comes from one integer interpolation, stepColor, which BlendColor and
 * both gradient paths share. DrawArrowButton is built from the others: RoundRect,
 * DrawCornerPixels, DrawFrameSet (two Frame3D calls) and DrawArrow, which draws through PolyLine
 * and PixelLine.
 */
#include "controls/XPDraw.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace XP {

namespace {

// step x (to - from) is formed before dividing, so the result is truncated toward zero only once:
// from 200 to 100 at step 1 of 3 gives 200 + (-100) / 3 = 167.
int blendChannel(int from, int to, int step, int steps)
{
    return from + step * (to - from) / steps;
}

// Only red, green and blue pass through, so the result is opaque.
QColor stepColor(const QColor &start, const QColor &end, int step, int steps)
{
    return QColor(blendChannel(start.red(), end.red(), step, steps),
                  blendChannel(start.green(), end.green(), step, steps),
                  blendChannel(start.blue(), end.blue(), step, steps));
}

void setPixel(QPainter &painter, int x, int y, const QColor &color)
{
    painter.fillRect(x, y, 1, 1, color);
}

// Each segment leaves out its end, which the next segment draws as its start, so inner vertices
// appear once and the last point is never drawn; a single point draws nothing.
void PolyLine(QPainter &painter, std::initializer_list<QPoint> points, const QColor &color)
{
    const QPoint *previous = nullptr;
    for (const QPoint &point : points) {
        if (previous)
            PixelLine(painter, *previous, point, color);
        previous = &point;
    }
}

// 256 bands at right angles to the top-left to bottom-right diagonal: bands 0 to 127 step in
// 128ths along the left and top edges, and bands 128 to 255 step along the bottom and right edges.
// Band i takes colour step i of 255, so the first band is start and the last is end.
void fillDiagonal(QImage &image, const QColor &start, const QColor &end)
{
    const int w = image.width();
    const int h = image.height();
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 256; ++i) {
        QPolygon band;
        if (i <= 127) {
            band << QPoint(0, h * i / 128) << QPoint(0, h * (i + 1) / 128)
                 << QPoint(w * (i + 1) / 128, 0) << QPoint(w * i / 128, 0);
        } else {
            band << QPoint(w * (i - 128) / 128, h) << QPoint(w * (i - 127) / 128, h)
                 << QPoint(w, h * (i - 127) / 128) << QPoint(w, h * (i - 128) / 128);
        }
        painter.setBrush(stepColor(start, end, i, 255));
        painter.drawPolygon(band);
    }
}

} // namespace

QColor BlendColor(const QColor &c1, const QColor &c2, int percent)
{
    return stepColor(c1, c2, percent, 100);
}

// Bresenham's algorithm with dy kept negative so that one error term serves both axes; each step
// moves x, y or both. The loop stops on reaching to, before drawing it. From (0,0) to (3,1): error
// starts at 2 and the pixels drawn are (0,0), (1,0) and (2,1).
void PixelLine(QPainter &painter, QPoint from, QPoint to, const QColor &color)
{
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    QPoint at = from;
    while (at != to) {
        setPixel(painter, at.x(), at.y(), color);
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            at.rx() += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            at.ry() += stepY;
        }
    }
}

// inset is how far cut exceeds the row's distance from the nearer of the top and bottom rows.
// Those two rows are pen runs shortened by cut at each end; every other row gets a pen pixel at
// each end and brush between them. With cornerSize 2, only the four corner pixels stay unpainted.
void RoundRect(QPainter &painter, const QRect &rect, int cornerSize, const QColor &pen,
               const QColor &brush)
{
    const int cut = cornerSize / 2;
    const int left = rect.x();
    const int right = rect.x() + rect.width() - 1;
    for (int row = 0; row < rect.height(); ++row) {
        const int fromEdge = std::min(row, rect.height() - 1 - row);
        const int inset = std::max(0, cut - fromEdge);
        const int y = rect.y() + row;
        if (fromEdge == 0) {
            painter.fillRect(left + inset, y, right - left - 2 * inset + 1, 1, pen);
            continue;
        }
        if (brush.isValid())
            painter.fillRect(left + inset + 1, y, right - left - 2 * inset - 1, 1, brush);
        setPixel(painter, left + inset, y, pen);
        setPixel(painter, right - inset, y, pen);
    }
}

// The bottom-right colour runs the full right column and the full bottom row, so it owns the
// top-right and bottom-left corner pixels.
void Frame3D(QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight)
{
    const int left = rect.x();
    const int top = rect.y();
    const int right = rect.x() + rect.width() - 1;
    const int bottom = rect.y() + rect.height() - 1;
    painter.fillRect(left, top, 1, bottom - top, topLeft);
    painter.fillRect(left, top, right - left, 1, topLeft);
    painter.fillRect(right, top, 1, bottom - top + 1, bottomRight);
    painter.fillRect(left, bottom, right - left + 1, 1, bottomRight);
}

// Each tuple is a corner and its inward step on each axis. The corner's two edge neighbours and
// its diagonal neighbour are painted, but the corner pixel itself is not.
void DrawCorners(QPainter &painter, const QRect &rect, const QColor &border,
                 const QColor &background)
{
    const QColor color = BlendColor(border, background, 50);
    const int left = rect.x();
    const int top = rect.y();
    const int right = rect.x() + rect.width() - 1;
    const int bottom = rect.y() + rect.height() - 1;
    for (const auto &[x, y, inX, inY] : {std::array {left, top, 1, 1},
                                         {right, top, -1, 1},
                                         {left, bottom, 1, -1},
                                         {right, bottom, -1, -1}}) {
        setPixel(painter, x, y + inY, color);
        setPixel(painter, x + inX, y + inY, color);
        setPixel(painter, x + inX, y, color);
    }
}

void DrawCornerPixels(QPainter &painter, const QRect &rect, const QColor &border,
                      const QColor &background)
{
    const QColor color = BlendColor(border, background, 50);
    const int right = rect.x() + rect.width() - 1;
    const int bottom = rect.y() + rect.height() - 1;
    setPixel(painter, rect.x(), rect.y(), color);
    setPixel(painter, right, rect.y(), color);
    setPixel(painter, rect.x(), bottom, color);
    setPixel(painter, right, bottom, color);
}

// A diagonal fill goes through an image pre-filled with startColor, so any pixel the bands miss
// keeps that colour. A straight fill gives band i colour step i, and on a short length most bands
// are empty. For length 10, pixel 0 comes from band 25 and pixel 9 from band 254, so neither end
// pixel takes exactly its end colour.
void GradientFill(QPainter &painter, const QRect &rect, GradientDirection direction,
                  const QColor &endColor, const QColor &startColor)
{
    if (rect.isEmpty())
        return;
    if (direction == GradientDirection::Diagonal) {
        QImage image(rect.size(), QImage::Format_RGB32);
        image.fill(startColor);
        fillDiagonal(image, startColor, endColor);
        painter.drawImage(rect.topLeft(), image);
        return;
    }
    const bool vertical = direction == GradientDirection::Vertical;
    const int length = vertical ? rect.height() : rect.width();
    for (int i = 0; i < 256; ++i) {
        const int from = length * i / 255;
        // The last band would start at the far edge and spill over it.
        const int to = std::min(length * (i + 1) / 255, length);
        if (to <= from)
            continue;
        const QColor color = stepColor(startColor, endColor, i, 255);
        if (vertical)
            painter.fillRect(rect.x(), rect.y() + from, rect.width(), to - from, color);
        else
            painter.fillRect(rect.x() + from, rect.y(), to - from, rect.height(), color);
    }
}

void DrawFrameSet(QPainter &painter, const QRect &rect, const FrameSet &set)
{
    Frame3D(painter, rect, set.outerTopLeft, set.outerBottomRight);
    Frame3D(painter, rect.adjusted(1, 1, -1, -1), set.innerTopLeft, set.innerBottomRight);
}

// Each stroke is a two-segment PolyLine through an apex on the centre line. Each further stroke
// reaches one pixel further, so the chevron is three pixels thick. The far arm ends one pixel past
// the near arm's start because the end point is left out. Down with size 1, first stroke:
// (cx-2,cy-1), (cx-1,cy), (cx,cy+1), (cx+1,cy), (cx+2,cy-1).
void DrawArrow(QPainter &painter, const QRect &rect, Direction direction, int size,
               const QColor &color)
{
    const int b = size + 1;
    const int cx = rect.x() + rect.width() / 2;
    const int cy = rect.y() + rect.height() / 2;
    for (int k = 0; k < 3; ++k) {
        const int reach = b + k;
        switch (direction) {
        case Direction::Down:
            PolyLine(painter,
                     {{cx - reach, cy - 1}, {cx, cy + reach - 1}, {cx + reach + 1, cy - 2}}, color);
            break;
        case Direction::Up:
            PolyLine(painter,
                     {{cx - reach, cy + 1}, {cx, cy - reach + 1}, {cx + reach + 1, cy + 2}}, color);
            break;
        case Direction::Right:
            PolyLine(painter,
                     {{cx - 1, cy - reach}, {cx + reach - 1, cy}, {cx - 2, cy + reach + 1}}, color);
            break;
        case Direction::Left:
            PolyLine(painter,
                     {{cx + 1, cy - reach}, {cx - reach + 1, cy}, {cx + 2, cy + reach + 1}}, color);
            break;
        }
    }
}

// Uses fixed offsets from the top-left that do not scale with the rect: three strokes a row apart,
// each going down two pixels and then up to the right.
void DrawCheckMark(QPainter &painter, const QRect &rect, const QColor &color)
{
    const int left = rect.x();
    const int top = rect.y();
    for (int i = 1; i <= 3; ++i)
        PolyLine(painter, {{left + 2, top + i + 3}, {left + 4, top + i + 5}, {left + 9, top + i}},
                 color);
}

void DrawFocusRect(QPainter &painter, const QRect &rect)
{
    for (int x = rect.left(); x <= rect.right(); x += 2) {
        setPixel(painter, x, rect.top(), Qt::black);
        setPixel(painter, x, rect.bottom(), Qt::black);
    }
    for (int y = rect.top(); y <= rect.bottom(); y += 2) {
        setPixel(painter, rect.left(), y, Qt::black);
        setPixel(painter, rect.right(), y, Qt::black);
    }
}

// Disabled colours win over pressed, and pressed wins over hot. DrawCornerPixels fills the corner
// pixels that RoundRect leaves out with a blend of pen and window.
void DrawArrowButton(QPainter &painter, const QRect &rect, const XPColorScheme &scheme,
                     const ArrowButton &button)
{
    using C = XPColorScheme;
    using namespace XPFixedColors;
    QColor brush = button.pressed ? scheme[C::clArrowBtnFaceShadow]
                                  : (button.hot ? scheme[C::clArrowBtnFaceLight]
                                                : scheme[C::clArrowBtnFace]);
    QColor pen = button.pressed ? scheme[C::clArrowBtnBorderShadow] : scheme[C::clArrowBtnBorder];
    if (!button.enabled) {
        brush = scheme[C::clArrowBtnFaceDisable];
        pen = scheme[C::clArrowBtnBorderDisable];
    }
    RoundRect(painter, rect, 2, pen, brush);
    DrawCornerPixels(painter, rect, pen, button.window);
    const FrameSetId frame = !button.enabled
                                     ? FrameArrowDisabled
                                     : (button.pressed ? FrameArrowPressed
                                                       : (button.hot ? FrameArrowHot : FrameArrow));
    DrawFrameSet(painter, rect.adjusted(1, 1, -1, -1), frameSet(frame));
    DrawArrow(painter, rect, button.direction, button.size,
              button.enabled ? scheme[C::clArrow] : scheme[C::clArrowDisable]);
}

// Glyphs are sized by their device-independent size. The text width gets one extra pixel, and
// spacing counts only when both glyph and text are present. Left layout with width 80, a 16-pixel
// glyph, 40-pixel text and spacing 4: the glyph goes at (80 - 16 - 41 - 4) / 2 = 9 and the text at
// 29.
void DrawGlyphText(QPainter &painter, const QRect &rect, const GlyphText &content)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const bool hasText = !content.text.isEmpty();
    const QSize glyph
            = content.glyph.isNull() ? QSize() : content.glyph.deviceIndependentSize().toSize();
    const int w = glyph.width();
    const int h = glyph.height();
    const int tw = hasText ? metrics.horizontalAdvance(content.text) + 1 : 0;
    const int th = hasText ? metrics.height() : 0;
    const int spacing = hasText && !content.glyph.isNull() ? content.spacing : 0;
    const int W = rect.width();
    const int H = rect.height();
    QPoint glyphAt;
    QPoint textAt;
    switch (content.layout) {
    case GlyphLayout::Top:
        glyphAt = {(W - w) / 2, (H - h - th - spacing) / 2};
        textAt = {(W - tw) / 2, glyphAt.y() + h + spacing};
        break;
    case GlyphLayout::Bottom:
        textAt = {(W - tw) / 2, (H - h - th - spacing) / 2};
        glyphAt = {(W - w) / 2, textAt.y() + th + spacing};
        break;
    case GlyphLayout::Right:
        textAt = {(W - w - tw - spacing) / 2, (H - th) / 2};
        glyphAt = {textAt.x() + tw + spacing, (H - h) / 2};
        break;
    case GlyphLayout::Left:
        glyphAt = {content.centred ? (W - w - tw - spacing) / 2 : 5, (H - h) / 2};
        textAt = {glyphAt.x() + w + spacing, (H - th) / 2};
        break;
    }
    const QPoint offset = rect.topLeft() + (content.pressed ? QPoint(1, 1) : QPoint());
    if (!content.glyph.isNull())
        painter.drawPixmap(glyphAt + offset, content.glyph);
    if (!hasText)
        return;
    // The text box stays 3 pixels inside each side of the rect, and the caption is elided to its
    // width.
    const int textLeft = std::max(textAt.x(), 3);
    const int textRight = std::min(textAt.x() + tw, W - 3);
    const QRect textRect(textLeft + offset.x(), textAt.y() + offset.y(), textRight - textLeft, th);
    const QString shown = metrics.elidedText(content.text, Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, shown);
}

// The image is converted to ARGB32 so that scan lines can be read as QRgb; alpha carries over
// unchanged. A pixel (30, 60, 90) with lift 10 becomes grey 70.
void GrayBitmap(QImage &image, int lift)
{
    image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int grey = std::min(246, (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3 + lift);
            line[x] = qRgba(grey, grey, grey, qAlpha(pixel));
        }
    }
}

} // namespace XP
