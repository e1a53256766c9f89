#pragma once

#include "platform/report/ElementBase.h"

// A straight line from the top left to the bottom right corner of its geometry: a zero height
// gives a horizontal line, a zero width a vertical one.
class Line : public ElementBase
{
public:
    explicit Line(const QRectF &geometryMm)
        : ElementBase(geometryMm)
    { }

    double penWidthMm() const { return m_penWidthMm; }
    void setPenWidthMm(double width) { m_penWidthMm = width; }

private:
    double m_penWidthMm = 0.2;
};
