#pragma once

#include <QRect>

class QPainter;

// Draws the one-pixel 3D edges of a raised or lowered frame: the top and left edges in one
// platform colour, the bottom and right edges in another.
void drawBevelEdges(QPainter &painter, QRect rect, quint32 topLeft, quint32 bottomRight);
