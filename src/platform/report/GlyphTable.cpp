#include "platform/report/GlyphTable.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <climits>
#include <optional>

namespace {

constexpr int characterCount = 256;
constexpr int unmeasured = INT_MIN;
constexpr int unusable = INT_MIN + 1;

// Printable Latin-1, less the soft hyphen, which the layout does not print.
bool inTable(char16_t character)
{
    return (character >= 0x20 && character < 0x7F)
           || (character >= 0xA0 && character <= 0xFF && character != 0xAD);
}

// A short text laid out on one line as the painter lays out a text it is asked to draw.
struct LaidOut
{
    QGlyphRun run;
    int advance = 0;
    int width = 0;
    int ascent = 0;
    double height = 0;
};

std::optional<LaidOut> laidOut(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1)
        return std::nullopt;
    // The painter places a line by its ascent and descent; QTextLine::height() rounds them up.
    return LaidOut {runs.first(), GlyphTable::toFixed(line.horizontalAdvance()),
                    GlyphTable::toFixed(line.naturalTextWidth()),
                    GlyphTable::toFixed(line.ascent()), line.ascent() + line.descent()};
}

} // namespace

GlyphTable::GlyphTable(const QFont &font)
    : m_font(font)
    , m_glyphs(characterCount)
    , m_kerning(characterCount * characterCount, unmeasured)
{ }

bool GlyphTable::shape(QStringView text, ShapedText &shaped)
{
    const qsizetype length = text.size();
    shaped.glyphs.resize(length);
    shaped.advances.resize(length);
    quint32 *glyphs = shaped.glyphs.data();
    int *advances = shaped.advances.data();
    shaped.advance = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t character = text[i].unicode();
        const Glyph *current = glyph(character);
        if (!current)
            return false;
        if (i > 0) {
            const int adjustment = kerning(text[i - 1].unicode(), character);
            if (adjustment == unusable)
                return false;
            advances[i - 1] += adjustment;
            shaped.advance += adjustment;
        }
        glyphs[i] = current->index;
        advances[i] = current->advance;
        shaped.advance += current->advance;
        shaped.width = shaped.advance + current->overhang;
    }
    return length > 0;
}

const GlyphTable::Glyph *GlyphTable::glyph(char16_t character)
{
    if (!inTable(character))
        return nullptr;
    Glyph &entry = m_glyphs[character];
    if (!entry.measured)
        measureCharacter(character, entry);
    return entry.usable ? &entry : nullptr;
}

void GlyphTable::measureCharacter(char16_t character, Glyph &entry)
{
    entry.measured = true;
    const std::optional<LaidOut> single = laidOut(QString(QChar(character)), m_font);
    if (!single || single->run.glyphIndexes().size() != 1
        || single->run.positions().first().x() != 0)
        return;
    if (!m_rawFont.isValid()) {
        m_rawFont = single->run.rawFont();
        m_wholeUnitFont = m_rawFont;
        m_wholeUnitFont.setPixelSize(m_rawFont.pixelSize() * unitsPerPixel);
        m_ascent = single->ascent;
        m_lineHeight = single->height;
    }
    // A character from a fallback font, or a line of another height, is left to the layout.
    if (single->run.rawFont() != m_rawFont || single->ascent != m_ascent
        || single->height != m_lineHeight)
        return;
    entry.index = single->run.glyphIndexes().first();
    entry.advance = single->advance;
    entry.overhang = single->width - single->advance;
    entry.usable = true;
}

int GlyphTable::kerning(char16_t left, char16_t right)
{
    int &entry = m_kerning[left * characterCount + right];
    if (entry == unmeasured)
        entry = measuredKerning(left, right);
    return entry;
}

// The pair laid out together: the first glyph's advance grows or shrinks by the kerning. Any
// other effect (a ligature, a glyph moved off its place, the second advance changed) leaves
// texts with this pair to the layout.
int GlyphTable::measuredKerning(char16_t left, char16_t right)
{
    const Glyph &first = m_glyphs[left];
    const Glyph &second = m_glyphs[right];
    const std::optional<LaidOut> pair = laidOut(QString(QChar(left)) + QChar(right), m_font);
    if (!pair || pair->run.rawFont() != m_rawFont
        || pair->run.glyphIndexes() != QList<quint32> {first.index, second.index})
        return unusable;
    const QList<QPointF> positions = pair->run.positions();
    const int secondX = GlyphTable::toFixed(positions.at(1).x());
    if (positions.at(0).x() != 0 || positions.at(0).y() != positions.at(1).y()
        || pair->advance != secondX + second.advance
        || pair->width != pair->advance + second.overhang)
        return unusable;
    return secondX - first.advance;
}
