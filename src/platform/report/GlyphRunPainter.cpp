#include "platform/report/GlyphRunPainter.h"

#include "platform/report/ReportTypeface.h"

#include <QGlyphRun>
#include <QPainter>

namespace {

constexpr int handledFlags = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextSingleLine;

// Latin-1 has no right-to-left letters, so a direction left to the text runs left to right.
bool handled(int flags, const QPainter &painter)
{
    return (flags & ~handledFlags) == 0 && (flags & Qt::AlignJustify) == 0
           && painter.layoutDirection() != Qt::RightToLeft;
}

// Where QPainter::drawText starts a line of the given size in the room of its box: at the start,
// at the far end or in the middle.
double offset(double room, double size, bool atFarEnd, bool centred)
{
    if (atFarEnd)
        return room - size;
    if (centred)
        return (room - size) / 2;
    return 0;
}

double horizontalOffset(int flags, double rectWidth, double width)
{
    return offset(rectWidth, width, flags & Qt::AlignRight, flags & Qt::AlignHCenter);
}

} // namespace

// Only the report face is known to shape its Latin-1 characters by character map and pair
// kerning alone; texts in any other font are left to QPainter.
void GlyphRunPainter::setFont(const QFont &font)
{
    auto known = std::find_if(m_tables.begin(), m_tables.end(),
                              [&font](const FontTable &entry) { return entry.font == font; });
    if (known == m_tables.end()) {
        const bool reportFace = !ReportTypeface::loadedFamily().isEmpty()
                                && font.family() == ReportTypeface::loadedFamily();
        m_tables.push_back({font, reportFace ? std::make_unique<GlyphTable>(font) : nullptr});
        known = m_tables.end() - 1;
    }
    m_current = known->table.get();
}

bool GlyphRunPainter::draw(QPainter &painter, const QRectF &rect, int flags, const QString &text)
{
    if (!m_current || !handled(flags, painter) || !m_current->shape(text, m_shaped))
        return false;
    const double width = m_shaped.width / 64.0;
    const double height = m_current->lineHeight();
    const double top
            = rect.y()
              + offset(rect.height(), height, flags & Qt::AlignBottom, flags & Qt::AlignVCenter);
    const QRectF bounds(rect.x() + horizontalOffset(flags, rect.width(), width), top, width,
                        height);
    const bool clipped = !rect.contains(bounds);
    if (clipped) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    // The bounds hold the last glyph's overhang; the line is aligned by its advance.
    const double advance = m_shaped.advance / 64.0;
    painter.drawGlyphRun(QPointF(),
                         glyphRun(rect.x() + horizontalOffset(flags, rect.width(), advance), top));
    if (clipped)
        painter.restore();
    return true;
}

// The glyphs from the line's origin on, each advanced in 1/64 of a pixel as the layout does.
QGlyphRun GlyphRunPainter::glyphRun(double left, double top) const
{
    int x = GlyphTable::toFixed(left);
    const double baseline = (GlyphTable::toFixed(top) + m_current->ascent()) / 64.0;
    QList<QPointF> positions(m_shaped.glyphs.size());
    for (qsizetype i = 0; i < positions.size(); ++i) {
        positions[i] = QPointF(x / 64.0, baseline);
        x += m_shaped.advances.at(i);
    }
    QGlyphRun run;
    run.setRawFont(m_current->rawFont());
    run.setGlyphIndexes(m_shaped.glyphs);
    run.setPositions(positions);
    return run;
}
