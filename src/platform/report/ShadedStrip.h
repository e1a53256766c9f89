#pragma once

#include "platform/report/ElementBase.h"

// A filled rectangle without outline, drawn behind the texts (the shaded rows and headings).
class ShadedStrip : public ElementBase
{
public:
    ShadedStrip(const QRectF &geometryMm, const QColor &fill)
        : ElementBase(geometryMm)
    {
        setColor(fill);
    }
};
