#include "platform/report/PagePainter.h"

#include "platform/report/GlyphRunPainter.h"
#include "platform/report/TextWrapper.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

QRectF toDevice(const QRectF &rectMm, double scale)
{
    return QRectF(rectMm.topLeft() * scale, rectMm.size() * scale);
}

void paintBoxes(QPainter &painter, const Page &page, double scale)
{
    for (const PageBox &box : page.boxes) {
        painter.setPen(box.penWidthMm > 0 ? QPen(box.pen, box.penWidthMm * scale) : Qt::NoPen);
        painter.setBrush(box.fill.isValid() ? QBrush(box.fill) : Qt::NoBrush);
        painter.drawRect(toDevice(box.rectMm, scale));
    }
}

void paintImages(QPainter &painter, const Page &page, double scale)
{
    for (const PageImage &image : page.images)
        painter.drawImage(toDevice(image.rectMm, scale), image.image);
}

void paintLines(QPainter &painter, const Page &page, double scale)
{
    for (const PageLine &line : page.lines) {
        painter.setPen(QPen(line.color, line.penWidthMm * scale));
        painter.drawLine(QLineF(line.lineMm.p1() * scale, line.lineMm.p2() * scale));
    }
}

// Fonts come in whole pixel sizes, so a font scaled to a screen is up to a few per cent wider
// than the layout measured and the end of a line would be cut off at its box. Texts are
// therefore drawn at the glyph size of the measuring resolution and scaled down to the device.
void paintTexts(QPainter &painter, const Page &page, double scale, GlyphRunPainter *glyphRuns)
{
    const double measureScale = TextWrapper::measureDpi / 25.4;
    painter.save();
    painter.scale(scale / measureScale, scale / measureScale);
    // Texts take their colour from the pen. A fill left from the boxes would be set again
    // around every text in a PDF, doubling what each page has to carry.
    painter.setBrush(Qt::NoBrush);
    ReportFont current;
    current.pointSize = -1;
    for (const PageText &text : page.texts) {
        if (text.text.isEmpty())
            continue;
        if (!(text.font == current)) {
            current = text.font;
            QFont font = current.toQFont();
            font.setPointSizeF(current.pointSize * TextWrapper::measureDpi
                               / painter.device()->logicalDpiY());
            painter.setFont(font);
            if (glyphRuns)
                glyphRuns->setFont(painter.font());
        }
        const QRectF rect = toDevice(text.rectMm, measureScale);
        const int flags = int(text.alignment) | Qt::TextSingleLine;
        if (glyphRuns && glyphRuns->add(painter, rect, flags, text.text, text.color))
            continue;
        if (glyphRuns)
            glyphRuns->flush(painter);
        painter.setPen(text.color);
        painter.drawText(rect, flags, text.text);
    }
    if (glyphRuns)
        glyphRuns->flush(painter);
    painter.restore();
}

} // namespace

void PagePainter::paint(QPainter &painter, const Page &page, double pixelsPerMm,
                        GlyphRunPainter *glyphRuns)
{
    painter.save();
    paintBoxes(painter, page, pixelsPerMm);
    paintImages(painter, page, pixelsPerMm);
    paintLines(painter, page, pixelsPerMm);
    paintTexts(painter, page, pixelsPerMm, glyphRuns);
    painter.restore();
}
