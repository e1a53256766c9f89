#pragma once

#include "platform/report/GlyphTable.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

// Draws single-line texts of the report face as glyph runs shaped from a GlyphTable, placed,
// aligned and clipped as QPainter::drawText places them. Laying out and shaping each text was
// most of the time a PDF of many pages took; the glyph runs give the writer the same glyphs at
// the same positions.
class GlyphRunPainter
{
public:
    // The texts that follow are drawn in font, the painter's font (resolved for its device).
    void setFont(const QFont &font);

    // Draws text as QPainter::drawText(rect, flags, text) would and returns true; returns false,
    // drawing nothing, for a text, a font or flags it leaves to QPainter.
    bool draw(QPainter &painter, const QRectF &rect, int flags, const QString &text);

private:
    struct FontTable
    {
        QFont font;
        std::unique_ptr<GlyphTable> table;
    };

    QGlyphRun glyphRun(double left, double top) const;

    std::vector<FontTable> m_tables;
    GlyphTable *m_current = nullptr;
    ShapedText m_shaped;
};
