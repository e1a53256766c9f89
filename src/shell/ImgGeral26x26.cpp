#include "ImgGeral26x26.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int side = 26;

QPixmap tick(const QColor &circle)
{
    QPixmap image(side, side);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(circle);
    painter.drawEllipse(1, 1, side - 2, side - 2);
    QPainterPath mark;
    mark.moveTo(7, 13);
    mark.lineTo(11, 18);
    mark.lineTo(19, 8);
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mark);
    return image;
}

} // namespace

QIcon ImgGeral26x26::icon(int index)
{
    if (index == Validado)
        return QIcon(tick(QColor(0x2e, 0x8b, 0x57)));
    if (index == Validar)
        return QIcon(tick(QColor(0x1f, 0x5f, 0xa8)));
    return {};
}
