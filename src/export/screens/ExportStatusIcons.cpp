/*
 * Paints a state's picture on demand: a transparent 16-pixel square holding an antialiased circle,
 * 2 pixels in from each edge, filled in the state's colour and edged in a darker shade of it;
 * icon() wraps that same pixmap.
 */
#include "ExportStatusIcons.h"

#include <QPainter>

#include <array>

namespace {

constexpr int side = 16;

QColor colourOf(int image)
{
    static const std::array<QColor, ExportStatusIcons::Count> colours {
            QColor(204, 0, 0), QColor(0, 153, 51), QColor(230, 184, 0), QColor(150, 150, 150),
            QColor(40, 40, 40)};
    // at() throws std::out_of_range for an image outside 0 to Count - 1.
    return colours.at(image);
}

} // namespace

QIcon ExportStatusIcons::icon(int image)
{
    return QIcon(pixmap(image));
}

QPixmap ExportStatusIcons::pixmap(int image)
{
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colourOf(image).darker(140));
    painter.setBrush(colourOf(image));
    painter.drawEllipse(QRectF(2, 2, side - 4, side - 4));
    return picture;
}
