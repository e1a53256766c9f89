#pragma once

#include <QFont>
#include <QList>
#include <QRawFont>
#include <QStringView>

#include <vector>

// A text shaped from a GlyphTable: its glyphs and the advance of each (kerning with the next one
// included), in 1/64 of a pixel, the unit Qt's text layout places glyphs in. The width is the
// advance plus what the last glyph reaches past it (an italic letter's overhang).
struct ShapedText
{
    QList<quint32> glyphs;
    QList<int> advances;
    int advance = 0;
    int width = 0;
};

// The glyph and advance of each Latin-1 character of one font, and the kerning of each pair of
// them, as Qt's text layout shapes them: each character and each pair is laid out once, when a
// text first needs it. For a face whose shaping of these characters is only its character map and
// pair kerning, a text shaped from the table has exactly the glyphs and positions the layout
// gives it, for a small part of the cost of laying each text out.
class GlyphTable
{
public:
    explicit GlyphTable(const QFont &font);

    // Fills shaped and returns true when every character and pair of text could be taken from
    // the table: false for other characters, a ligature, a fallback font or an empty text.
    bool shape(QStringView text, ShapedText &shaped);

    static constexpr int unitsPerPixel = 64;
    // Pixels in 1/64 of a pixel, cut towards zero as the layout converts a position.
    static int toFixed(double pixels) { return int(pixels * unitsPerPixel); }

    // The font at 64 times its pixel size, valid once a text has been shaped: glyphs placed in
    // 1/64 of a pixel then stand at whole units, which a PDF writes as short integers, exact
    // where fractions are cut to nine digits.
    const QRawFont &wholeUnitFont() const { return m_wholeUnitFont; }
    // From the top of the line to the baseline, in 1/64 of a pixel.
    int ascent() const { return m_ascent; }
    double lineHeight() const { return m_lineHeight; }

private:
    struct Glyph
    {
        quint32 index = 0;
        int advance = 0;
        int overhang = 0;
        bool measured = false;
        bool usable = false;
    };

    const Glyph *glyph(char16_t character);
    // The kerning of a pair of usable glyphs, or a value no kerning takes when the pair is left
    // to the layout.
    int kerning(char16_t left, char16_t right);
    void measureCharacter(char16_t character, Glyph &glyph);
    int measuredKerning(char16_t left, char16_t right);

    QFont m_font;
    QRawFont m_rawFont;
    QRawFont m_wholeUnitFont;
    int m_ascent = 0;
    double m_lineHeight = 0;
    std::vector<Glyph> m_glyphs;
    std::vector<int> m_kerning;
};
