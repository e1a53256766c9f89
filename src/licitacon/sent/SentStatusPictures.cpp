/*
 * Paints each picture with antialiasing on a transparent 16-pixel pixmap: a grey-outlined white
 * box, plus for images 1 and 2 a round-capped tick in blue or green. imageOf maps a mark to its
 * picture number.
 */
#include "SentStatusPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void drawBox(QPainter &painter)
{
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(Qt::white);
    // The half-pixel origin centres the one-pixel outline on whole pixels under antialiasing, and
    // the 12-unit box stays inside the 16-pixel side.
    painter.drawRect(QRectF(1.5, 1.5, 12, 12));
}

void drawTick(QPainter &painter, const QColor &colour)
{
    QPainterPath tick;
    tick.moveTo(3.5, 8);
    tick.lineTo(6.5, 11.5);
    tick.lineTo(12.5, 3.5);
    painter.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
}

} // namespace

QPixmap SentStatusPictures::pixmap(int image)
{
    QPixmap picture(Side, Side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBox(painter);
    // Any number other than 1 or 2, including 0, gets only the empty box.
    if (image == 1)
        drawTick(painter, QColor(0, 70, 210));
    else if (image == 2)
        drawTick(painter, QColor(0, 150, 50));
    return picture;
}

std::optional<int> SentStatusPictures::imageOf(const QString &mark)
{
    if (mark == u"S")
        return 2;
    if (mark == u"X")
        return 1;
    if (mark.isEmpty() || mark == u"N")
        return 0;
    return std::nullopt;
}
