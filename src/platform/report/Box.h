#pragma once

#include "platform/report/ElementBase.h"

// A rectangle outline.
class Box : public ElementBase
{
public:
    explicit Box(const QRectF &geometryMm)
        : ElementBase(geometryMm)
    { }

    double penWidthMm() const { return m_penWidthMm; }
    void setPenWidthMm(double width) { m_penWidthMm = width; }

private:
    double m_penWidthMm = 0.2;
};
