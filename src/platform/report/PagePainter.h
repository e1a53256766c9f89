#pragma once

#include "platform/report/PageModel.h"

class QPainter;

// Paints a laid-out page on any paint device (screen, printer, PDF) with its top left corner at
// the painter's origin.
class PagePainter
{
public:
    static void paint(QPainter &painter, const Page &page, double pixelsPerMm);
};
