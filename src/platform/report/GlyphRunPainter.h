#pragma once

#include "platform/report/GlyphTable.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

// Draws single-line texts of the report face as glyph runs shaped from a GlyphTable, placed,
// aligned and clipped as QPainter::drawText places them. Laying out and shaping each text was
// most of the time a PDF of many pages took; the glyph runs give the writer the same glyphs at
// the same positions. Texts that follow one another in one font and colour are gathered into a
// single run, which the writer puts in one text object instead of one per text.
class GlyphRunPainter
{
public:
    // The texts that follow are drawn in font, the painter's font (resolved for its device).
    void setFont(const QFont &font);

    // Adds text, as QPainter::drawText(rect, flags, text) would draw it in color, to the run
    // drawn at the next flush; a text its box has to clip is drawn at once. Returns false,
    // adding nothing, for a text, a font or flags it leaves to QPainter.
    bool add(QPainter &painter, const QRectF &rect, int flags, const QString &text,
             const QColor &color);

    // Draws what was added since the last flush.
    void flush(QPainter &painter);

private:
    struct FontTable
    {
        QFont font;
        std::unique_ptr<GlyphTable> table;
    };

    // Where a line's glyphs start (the top left of the line) and whether its box clips it.
    struct Placement
    {
        QPointF origin;
        bool clipped;
    };

    Placement placement(const QRectF &rect, int flags) const;
    void append(const QPointF &origin);

    std::vector<FontTable> m_tables;
    GlyphTable *m_current = nullptr;
    ShapedText m_shaped;

    GlyphTable *m_runTable = nullptr;
    QColor m_runColor;
    QList<quint32> m_runGlyphs;
    QList<QPointF> m_runPositions;
};
