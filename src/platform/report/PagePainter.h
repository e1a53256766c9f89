#pragma once

#include "platform/report/PageModel.h"

class GlyphRunPainter;
class QPainter;

// Paints a laid-out page on any paint device (screen, printer, PDF) with its top left corner at
// the painter's origin.
class PagePainter
{
public:
    // glyphRuns, kept from page to page by a PDF writer, draws the texts it can as glyph runs.
    static void paint(QPainter &painter, const Page &page, double pixelsPerMm,
                      GlyphRunPainter *glyphRuns = nullptr);
};
