#pragma once

#include "platform/report/ReportFont.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <utility>

// A text placed on a page; number holds the value when the text shows a number, so the
// spreadsheet export can write the number itself. A text wrapped over several lines is one
// PageText per line, each after the first marked as continuing the one before it, so the
// spreadsheet can put the whole text in one cell.
struct PageText
{
    QRectF rectMm;
    QString text;
    ReportFont font;
    Qt::Alignment alignment;
    QColor color;
    std::optional<double> number;
    bool continuesAbove = false;
};

// Its members are plain values and implicitly shared Qt types: a growing list moves its texts as
// bytes, not one by one (a page of a long report gathers hundreds).
Q_DECLARE_TYPEINFO(PageText, Q_RELOCATABLE_TYPE);

struct PageLine
{
    QLineF lineMm;
    double penWidthMm;
    QColor color;
};

// A rectangle: an outline when penWidthMm is above zero, filled when fill is valid.
struct PageBox
{
    QRectF rectMm;
    double penWidthMm;
    QColor pen;
    QColor fill;
};

struct PageImage
{
    QRectF rectMm;
    QImage image;
};

// One laid-out page. Painted in this order: boxes, images, lines, texts.
struct Page
{
    QList<PageBox> boxes;
    QList<PageImage> images;
    QList<PageLine> lines;
    QList<PageText> texts;

    // Adds the items of other moved by offsetMm; returns the index of the first added text.
    qsizetype append(const Page &other, const QPointF &offsetMm)
    {
        for (PageBox box : other.boxes) {
            box.rectMm.translate(offsetMm);
            boxes.append(std::move(box));
        }
        for (PageImage image : other.images) {
            image.rectMm.translate(offsetMm);
            images.append(std::move(image));
        }
        for (PageLine line : other.lines) {
            line.lineMm.translate(offsetMm);
            lines.append(std::move(line));
        }
        const qsizetype firstText = texts.size();
        for (PageText text : other.texts) {
            text.rectMm.translate(offsetMm);
            texts.append(std::move(text));
        }
        return firstText;
    }

    QStringList textList() const
    {
        QStringList list;
        for (const PageText &text : texts)
            list.append(text.text);
        return list;
    }
};

// The laid-out report: what the outputs (preview, printer, PDF, spreadsheet) draw or write.
struct PageModel
{
    QString title;
    QSizeF pageSizeMm;
    QList<Page> pages;
};
