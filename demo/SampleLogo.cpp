#include "SampleLogo.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

QByteArray SampleLogo::png()
{
    QImage image(120, 140, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath shield;
    shield.moveTo(10, 10);
    shield.lineTo(110, 10);
    shield.lineTo(110, 80);
    shield.quadTo(110, 120, 60, 135);
    shield.quadTo(10, 120, 10, 80);
    shield.closeSubpath();
    painter.fillPath(shield, QColor(20, 90, 50));
    painter.setPen(QPen(QColor(200, 160, 40), 4));
    painter.drawPath(shield);

    // A hill under the sun: the high valley of the town's name.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 200, 60));
    painter.drawEllipse(QPointF(60, 50), 18, 18);
    painter.setBrush(QColor(230, 240, 230));
    painter.drawPolygon(QPolygonF({QPointF(20, 100), QPointF(60, 62), QPointF(100, 100)}));
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
