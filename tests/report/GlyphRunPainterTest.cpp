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

// The inflated streams of a PDF written by Qt: page contents, fonts and their tables.
QByteArrayList inflatedStreams(const QByteArray &pdf)
{
    static const QRegularExpression streamPattern(QStringLiteral("(?<!end)stream\\r?\\n"));
    QByteArrayList streams;
    const QString text = QString::fromLatin1(pdf);
    for (const QRegularExpressionMatch &match : streamPattern.globalMatch(text)) {
        const qsizetype start = match.capturedEnd();
        const qsizetype end = pdf.indexOf("endstream", start);
        const QByteArray stream = pdf.mid(start, end - start);
        QByteArray sized(4, '\0');
        sized[1] = char(0x10); // room for 1 MiB; qUncompress grows it when needed
        streams.append(stream.startsWith('x') ? qUncompress(sized + stream) : stream);
    }
    return streams;
}

// The page painted into a PDF of one A4 page, with or without glyph runs.
QByteArrayList paintedStreams(const Page &page, bool withGlyphRuns)
{
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(int(dpi));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    GlyphRunPainter glyphRuns;
    PagePainter::paint(painter, page, dpi / 25.4, withGlyphRuns ? &glyphRuns : nullptr);
    painter.end();
    return inflatedStreams(document);
}

// The line where two streams part, each as written, to show what differs.
std::string firstDifference(const QByteArray &actual, const QByteArray &expected)
{
    const QByteArrayList actualLines = actual.split('\n');
    const QByteArrayList expectedLines = expected.split('\n');
    for (qsizetype i = 0; i < qMin(actualLines.size(), expectedLines.size()); ++i) {
        if (actualLines.at(i) != expectedLines.at(i))
            return "line " + std::to_string(i) + ": " + actualLines.at(i).toStdString()
                   + " instead of " + expectedLines.at(i).toStdString();
    }
    return "lengths " + std::to_string(actual.size()) + " and " + std::to_string(expected.size());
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
// their text (clipped): the PDF holds byte for byte what QPainter::drawText writes.
TEST_F(GlyphRunPainterTest, writesWhatTheTextLayoutWrites)
{
    const QStringList texts = {
            QStringLiteral("Lançamento número 41.236"),
            QStringLiteral("-1.234.567,89"),
            QStringLiteral("AVAÍ, TÉ, Yá; \"To\" & {Wa} [LT] 'Vo' (Fy) Página 1 de 40"),
            QStringLiteral("   Receitas Correntes (I) = 1+2"),
            QStringLiteral("ÁÉÍÓÚÇÃÕÂÊÔÀÜ áéíóúçãõâêôàüñß ªº°§¹²³½ «»¿¡ ÿ ¤ 100%"),
            QStringLiteral("DESPESAS COM PESSOAL - ART. 18 DA LRF "),
    };
    const QList<Qt::Alignment> alignments
            = {Qt::AlignLeft | Qt::AlignTop, Qt::AlignRight | Qt::AlignVCenter,
               Qt::AlignHCenter | Qt::AlignBottom};
    const QList<ReportFont> fonts = {reportFont(8, false, false), reportFont(10, true, false),
                                     reportFont(7, false, true), reportFont(9, true, true)};
    Page page;
    double top = 5;
    for (const ReportFont &font : fonts) {
        for (const Qt::Alignment alignment : alignments) {
            for (const QString &text : texts) {
                for (const double widthMm : {180.0, 12.0}) {
                    page.texts.append({QRectF(10, top, widthMm, 4), text, font, alignment,
                                       QColor(Qt::black), std::nullopt});
                    top = top > 280 ? 5 : top + 1.7;
                }
            }
        }
    }

    const QByteArrayList expected = paintedStreams(page, false);
    const QByteArrayList streams = paintedStreams(page, true);

    ASSERT_EQ(streams.size(), expected.size());
    for (qsizetype i = 0; i < streams.size(); ++i)
        EXPECT_TRUE(streams.at(i) == expected.at(i))
                << "stream " << i << ", " << firstDifference(streams.at(i), expected.at(i));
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

    EXPECT_TRUE(glyphRuns.draw(painter, rect, flags, QStringLiteral("Total: 1.234,56")));
    for (const QString &text :
         {QStringLiteral("€ 10,00"), QStringLiteral("a\tb"), QStringLiteral("linha\nquebrada"),
          QStringLiteral("co\u00adop"), QStringLiteral("α β"), QString()})
        EXPECT_FALSE(glyphRuns.draw(painter, rect, flags, text)) << text.toStdString();
    EXPECT_FALSE(glyphRuns.draw(painter, rect, flags | Qt::TextWordWrap, QStringLiteral("a")));
    EXPECT_FALSE(glyphRuns.draw(painter, rect, Qt::AlignJustify, QStringLiteral("a b")));

    painter.setFont(QFont(QStringLiteral("DejaVu Serif")));
    glyphRuns.setFont(painter.font());
    EXPECT_FALSE(glyphRuns.draw(painter, rect, flags, QStringLiteral("Total")));
}
