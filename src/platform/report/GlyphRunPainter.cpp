#include "platform/report/GlyphRunPainter.h"

#include "platform/report/ReportTypeface.h"

#include <QGlyphRun>
#include <QPainter>

#include <algorithm>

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

// Only the report face is known to shape its Latin-1 characters by character map and pair
// kerning alone. Lines, capitals and spacing the font adds are the layout's work: texts in any
// other font are left to QPainter.
bool plainReportFace(const QFont &font)
{
    const QString face = ReportTypeface::loadedFamily();
    return !face.isEmpty() && font.family() == face && !font.underline() && !font.overline()
           && !font.strikeOut() && font.letterSpacing() == 0 && font.wordSpacing() == 0
           && font.capitalization() == QFont::MixedCase;
}

} // namespace

void GlyphRunPainter::setFont(const QFont &font)
{
    auto known = std::find_if(m_tables.begin(), m_tables.end(),
                              [&font](const FontTable &entry) { return entry.font == font; });
    if (known == m_tables.end()) {
        m_tables.push_back(
                {font, plainReportFace(font) ? std::make_unique<GlyphTable>(font) : nullptr});
        known = m_tables.end() - 1;
    }
    m_current = known->table.get();
}

bool GlyphRunPainter::add(QPainter &painter, const QRectF &rect, int flags, const QString &text,
                          const QColor &color)
{
    if (!m_current || !handled(flags, painter) || !m_current->shape(text, m_shaped))
        return false;
    const Placement placed = placement(rect, flags);
    if (placed.clipped || m_runTable != m_current || m_runColor != color)
        flush(painter);
    m_runTable = m_current;
    m_runColor = color;
    append(placed.origin);
    if (placed.clipped) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        flush(painter);
        painter.restore();
    }
    return true;
}

// The box clips a line whose bounds, with the last glyph's overhang, leave it; the line itself is
// aligned by its advance.
GlyphRunPainter::Placement GlyphRunPainter::placement(const QRectF &rect, int flags) const
{
    const double width = double(m_shaped.width) / GlyphTable::unitsPerPixel;
    const double advance = double(m_shaped.advance) / GlyphTable::unitsPerPixel;
    const double height = m_current->lineHeight();
    const double top
            = rect.y()
              + offset(rect.height(), height, flags & Qt::AlignBottom, flags & Qt::AlignVCenter);
    const QRectF bounds(rect.x() + horizontalOffset(flags, rect.width(), width), top, width,
                        height);
    return {QPointF(rect.x() + horizontalOffset(flags, rect.width(), advance), top),
            !rect.contains(bounds)};
}

void GlyphRunPainter::flush(QPainter &painter)
{
    if (m_runGlyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(m_runTable->wholeUnitFont());
    run.setGlyphIndexes(m_runGlyphs);
    run.setPositions(m_runPositions);
    painter.setPen(m_runColor);
    painter.save();
    painter.scale(1.0 / GlyphTable::unitsPerPixel, 1.0 / GlyphTable::unitsPerPixel);
    painter.drawGlyphRun(QPointF(), run);
    painter.restore();
    m_runGlyphs.clear();
    m_runPositions.clear();
}

// The glyphs from the line's origin on, each advanced as the layout does, in 1/64 of a pixel: the
// run is drawn in these units with the table's whole-unit font.
void GlyphRunPainter::append(const QPointF &origin)
{
    int x = GlyphTable::toFixed(origin.x());
    const double baseline = GlyphTable::toFixed(origin.y()) + m_current->ascent();
    const qsizetype first = m_runPositions.size();
    m_runGlyphs.append(m_shaped.glyphs);
    m_runPositions.resize(first + m_shaped.glyphs.size());
    QPointF *positions = m_runPositions.data() + first;
    for (const int advance : std::as_const(m_shaped.advances)) {
        *positions++ = QPointF(x, baseline);
        x += advance;
    }
}
