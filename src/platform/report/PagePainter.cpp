#include "platform/report/PagePainter.h"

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

void paintTexts(QPainter &painter, const Page &page, double scale, double fontScale)
{
    ReportFont current;
    current.pointSize = -1;
    for (const PageText &text : page.texts) {
        if (text.text.isEmpty())
            continue;
        if (!(text.font == current)) {
            current = text.font;
            QFont font = current.toQFont();
            font.setPointSizeF(current.pointSize * fontScale);
            painter.setFont(font);
        }
        painter.setPen(text.color);
        painter.drawText(toDevice(text.rectMm, scale), int(text.alignment) | Qt::TextSingleLine,
                         text.text);
    }
}

} // namespace

void PagePainter::paint(QPainter &painter, const Page &page, double pixelsPerMm)
{
    const double fontScale = pixelsPerMm * 25.4 / painter.device()->logicalDpiY();
    painter.save();
    paintBoxes(painter, page, pixelsPerMm);
    paintImages(painter, page, pixelsPerMm);
    paintLines(painter, page, pixelsPerMm);
    paintTexts(painter, page, pixelsPerMm, fontScale);
    painter.restore();
}
