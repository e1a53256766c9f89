#include "googletest.h"

#include "platform/report/GlyphRunPainter.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportTypeface.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace {

constexpr double dpi = 1200;

// The inflated content of each page of a PDF written by Qt.
QByteArrayList pageContents(const QByteArray &pdf)
{
    static const QRegularExpression streamPattern(QStringLiteral("(?<!end)stream\\r?\\n"));
    QByteArrayList contents;
    const QString text = QString::fromLatin1(pdf);
    for (const QRegularExpressionMatch &match : streamPattern.globalMatch(text)) {
        const qsizetype start = match.capturedEnd();
        const QByteArray stream = pdf.mid(start, pdf.indexOf("endstream", start) - start);
        QByteArray sized(4, '\0');
        sized[1] = char(0x10); // room for 1 MiB; qUncompress grows it when needed
        const QByteArray inflated = stream.startsWith('x') ? qUncompress(sized + stream) : stream;
        if (inflated.contains("\nBT\n"))
            contents.append(inflated);
    }
    return contents;
}

// The pages painted into a PDF of A4 pages, with or without glyph runs.
QByteArrayList paintedContents(const QList<Page> &pages, bool withGlyphRuns)
{
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(int(dpi));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    GlyphRunPainter glyphRuns;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        PagePainter::paint(painter, pages.at(i), dpi / 25.4, withGlyphRuns ? &glyphRuns : nullptr);
    }
    painter.end();
    return pageContents(document);
}

struct PlacedGlyph
{
    QByteArray glyph;
    QPointF position;
};

// The glyphs of a page's text objects and where they stand in device pixels: each object starts
// at the origin of the space its "a 0 0 a 0 0 cm" scales and moves by "dx dy Td" to each glyph.
QList<PlacedGlyph> placedGlyphs(const QByteArray &content)
{
    static const QRegularExpression scalePattern(QStringLiteral("^(\\S+) 0 0 \\S+ 0 0 cm$"));
    static const QRegularExpression glyphPattern(QStringLiteral("^(\\S+) (\\S+) Td <(\\w+)> Tj$"));
    QList<PlacedGlyph> glyphs;
    double scale = 1;
    QPointF origin;
    for (const QByteArray &line : content.split('\n')) {
        const QString text = QString::fromLatin1(line);
        if (line == "BT")
            origin = QPointF();
        if (const QRegularExpressionMatch match = scalePattern.match(text); match.hasMatch())
            scale = match.captured(1).toDouble();
        if (const QRegularExpressionMatch match = glyphPattern.match(text); match.hasMatch()) {
            origin += QPointF(match.captured(1).toDouble(), match.captured(2).toDouble());
            glyphs.append({match.captured(3).toLatin1(), origin * scale});
        }
    }
    return glyphs;
}

// The paths that clip a page's texts, as written: "x y m", "x y l" and "h" up to "W* n".
QByteArrayList clipPaths(const QByteArray &content)
{
    QByteArrayList lines;
    for (const QByteArray &line : content.split('\n')) {
        if (line.endsWith(" m") || line.endsWith(" l") || line == "h" || line == "W* n")
            lines.append(line);
    }
    return lines;
}

// The same glyphs within a thousandth of a device pixel: the writer cuts the scale of a text
// object to nine digits.
void expectSameGlyphs(const QByteArray &content, const QByteArray &expected)
{
    const QList<PlacedGlyph> glyphs = placedGlyphs(content);
    const QList<PlacedGlyph> expectedGlyphs = placedGlyphs(expected);
    ASSERT_EQ(glyphs.size(), expectedGlyphs.size());
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(glyphs.at(i).glyph, expectedGlyphs.at(i).glyph) << "glyph " << i;
        EXPECT_NEAR(glyphs.at(i).position.x(), expectedGlyphs.at(i).position.x(), 1e-3)
                << "glyph " << i;
        EXPECT_NEAR(glyphs.at(i).position.y(), expectedGlyphs.at(i).position.y(), 1e-3)
                << "glyph " << i;
    }
}

ReportFont reportFont(double pointSize, bool bold, bool italic)
{
    ReportFont font;
    font.pointSize = pointSize;
    font.bold = bold;
    font.italic = italic;
    return font;
}

class GlyphRunPainterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (ReportTypeface::loadedFamily().isEmpty())
            GTEST_SKIP() << "the report face (fonts-liberation2) is not installed";
    }
};

} // namespace

// Every kind of text a statement prints, in each face and alignment, and boxes too narrow for
// their text, one to a page: each glyph stands where QPainter::drawText puts it, clipped by the
// same path.
TEST_F(GlyphRunPainterTest, writesWhatTheTextLayoutWrites)
{
    const QStringList texts = {
            QStringLiteral("Lançamento número 41.236"),
            QStringLiteral("-1.234.567,89"),
            QStringLiteral("AVAÍ, TÉ, Yá; \"To\" & {Wa} [LT] 'Vo' (Fy) Página 1 de 40"),
            QStringLiteral("   Receitas Correntes (I) = 1+2"),
            QStringLiteral("ÁÉÍÓÚÇÃÕÂÊÔÀÜ áéíóúçãõâêôàüñß ªº°§¹²³½ «»¿¡ ÿ ¤ 100%"),
            QStringLiteral("DESPESAS COM PESSOAL - ART. 18 DA LRF "),
            QStringLiteral("   "),
            QStringLiteral("-"),
    };
    const QList<Qt::Alignment> alignments
            = {Qt::AlignLeft | Qt::AlignTop, Qt::AlignRight | Qt::AlignVCenter,
               Qt::AlignHCenter | Qt::AlignBottom};
    const QList<ReportFont> fonts = {reportFont(8, false, false), reportFont(10, true, false),
                                     reportFont(7, false, true), reportFont(9, true, true)};
    QList<Page> pages;
    for (const ReportFont &font : fonts) {
        for (const Qt::Alignment alignment : alignments) {
            for (const QString &text : texts) {
                for (const double widthMm : {180.0, 12.0}) {
                    pages.append(Page());
                    pages.last().texts.append({QRectF(10, 100.3, widthMm, 4), text, font, alignment,
                                               QColor(Qt::black), std::nullopt});
                }
            }
        }
    }

    const QByteArrayList expected = paintedContents(pages, false);
    const QByteArrayList contents = paintedContents(pages, true);

    ASSERT_EQ(contents.size(), pages.size());
    ASSERT_EQ(expected.size(), pages.size());
    qsizetype clippedPages = 0;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page) + ": "
                     + pages.at(page).texts.first().text.toStdString());
        expectSameGlyphs(contents.at(page), expected.at(page));
        EXPECT_EQ(clipPaths(contents.at(page)), clipPaths(expected.at(page)));
        clippedPages += clipPaths(expected.at(page)).isEmpty() ? 0 : 1;
    }
    EXPECT_GT(clippedPages, 0);
}

// Texts that follow one another in one font and colour share a text object; a change of colour
// or font, or a text its box clips, starts another. Each glyph stands where QPainter::drawText
// puts it.
TEST_F(GlyphRunPainterTest, gathersTextsOfOneFontAndColourInOneTextObject)
{
    const ReportFont regular = reportFont(8, false, false);
    const struct
    {
        QString text;
        ReportFont font;
        QColor color;
        double widthMm;
    } texts[] = {
            {QStringLiteral("Código"), regular, Qt::black, 20},
            {QStringLiteral("Descrição"), regular, Qt::black, 100},
            {QStringLiteral("1.234,56"), regular, Qt::black, 30},
            {QStringLiteral("-99,00"), regular, Qt::red, 30},
            {QStringLiteral("Total"), regular, Qt::black, 20},
            {QStringLiteral("TOTAL GERAL"), reportFont(8, true, false), Qt::black, 40},
            {QStringLiteral("Uma descrição longa demais"), regular, Qt::black, 10},
            {QStringLiteral("fim"), regular, Qt::black, 20},
    };
    Page page;
    double top = 20;
    for (const auto &text : texts) {
        page.texts.append({QRectF(15, top, text.widthMm, 4), text.text, text.font,
                           Qt::AlignRight | Qt::AlignVCenter, text.color, std::nullopt});
        top += 13.7;
    }

    const QByteArray expected = paintedContents({page}, false).first();
    const QByteArray content = paintedContents({page}, true).first();

    EXPECT_EQ(expected.count("\nBT\n"), 8);
    EXPECT_EQ(content.count("\nBT\n"), 6);
    expectSameGlyphs(content, expected);
}

// Texts the table cannot shape exactly are left to QPainter, which draws them as before.
TEST_F(GlyphRunPainterTest, leavesToQPainterWhatItCannotShape)
{
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    QFont face(ReportTypeface::loadedFamily());
    painter.setFont(face);
    GlyphRunPainter glyphRuns;
    glyphRuns.setFont(painter.font());
    const QRectF rect(0, 0, 2000, 200);
    const int flags = Qt::AlignLeft | Qt::TextSingleLine;

    EXPECT_TRUE(glyphRuns.add(painter, rect, flags, QStringLiteral("Total: 1.234,56"), Qt::black));
    for (const QString &text :
         {QStringLiteral("€ 10,00"), QStringLiteral("a\tb"), QStringLiteral("linha\nquebrada"),
          QStringLiteral("co\u00adop"), QStringLiteral("α β"), QString()})
        EXPECT_FALSE(glyphRuns.add(painter, rect, flags, text, Qt::black)) << text.toStdString();
    EXPECT_FALSE(
            glyphRuns.add(painter, rect, flags | Qt::TextWordWrap, QStringLiteral("a"), Qt::black));
    EXPECT_FALSE(glyphRuns.add(painter, rect, Qt::AlignJustify, QStringLiteral("a b"), Qt::black));

    QFont underlined = face;
    underlined.setUnderline(true);
    for (const QFont &font : {underlined, QFont(QStringLiteral("DejaVu Serif"))}) {
        painter.setFont(font);
        glyphRuns.setFont(painter.font());
        EXPECT_FALSE(glyphRuns.add(painter, rect, flags, QStringLiteral("Total"), Qt::black));
    }
    glyphRuns.flush(painter);
}
