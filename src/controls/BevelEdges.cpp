#include "controls/BevelEdges.h"

#include "controls/PlatformColor.h"

#include <QPainter>

void drawBevelEdges(QPainter &painter, QRect rect, quint32 topLeft, quint32 bottomRight)
{
    painter.setPen(PlatformColor::toQColor(topLeft));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(PlatformColor::toQColor(bottomRight));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}
