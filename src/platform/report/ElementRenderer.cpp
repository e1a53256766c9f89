#include "platform/report/ElementRenderer.h"

#include "platform/report/DisplayFormat.h"
#include "platform/report/TextWrapper.h"
#include "platform/text/FormatSettings.h"

ElementRenderer::ElementRenderer(const ValueLookup &value, const SumLookup &sum,
                                 const QDate &printDate)
    : m_value(value)
    , m_sum(sum)
    , m_printDate(printDate)
{ }

double ElementRenderer::render(const ReportElement &element, double topMm, LayoutBlock &block) const
{
    return std::visit(
            [&](const auto &item) {
                if (!item.isVisible())
                    return topMm;
                return renderItem(item, item.geometry().translated(0, topMm), block);
            },
            element);
}

double ElementRenderer::renderItem(const Label &label, const QRectF &rect, LayoutBlock &block) const
{
    addText(label, rect, label.text(), block);
    block.content.texts.last().number = label.number();
    block.content.texts.last().continuesAbove = label.continuesAbove();
    return rect.bottom();
}

double ElementRenderer::renderItem(const DataField &field, const QRectF &rect,
                                   LayoutBlock &block) const
{
    const QVariant value = m_value(field.pipelineName(), field.fieldName());
    addText(field, rect, DisplayFormat::text(value, field.displayFormat()), block);
    if (DisplayFormat::isNumber(value))
        block.content.texts.last().number = DisplayFormat::toDouble(value);
    return rect.bottom();
}

double ElementRenderer::renderItem(const DatabaseSum &sum, const QRectF &rect,
                                   LayoutBlock &block) const
{
    const QVariant total = m_sum(sum);
    addText(sum, rect, DisplayFormat::text(total, sum.displayFormat()), block);
    block.content.texts.last().number = DisplayFormat::toDouble(total);
    return rect.bottom();
}

double ElementRenderer::renderItem(const SystemVariable &variable, const QRectF &rect,
                                   LayoutBlock &block) const
{
    if (variable.kind() == SystemVariable::PrintDate) {
        addText(variable, rect, m_printDate.toString(FormatSettings::brazilian().shortDateFormat),
                block);
        return rect.bottom();
    }
    addText(variable, rect, QString(), block);
    block.pageVariables.append(
            {block.content.texts.size() - 1, variable.kind(), variable.pattern()});
    return rect.bottom();
}

double ElementRenderer::renderItem(const Line &line, const QRectF &rect, LayoutBlock &block) const
{
    block.content.lines.append(
            {QLineF(rect.topLeft(), rect.bottomRight()), line.penWidthMm(), line.color()});
    return rect.bottom();
}

double ElementRenderer::renderItem(const Box &box, const QRectF &rect, LayoutBlock &block) const
{
    block.content.boxes.append({rect, box.penWidthMm(), box.color(), QColor()});
    return rect.bottom();
}

double ElementRenderer::renderItem(const ShadedStrip &strip, const QRectF &rect,
                                   LayoutBlock &block) const
{
    block.content.boxes.append({rect, 0, QColor(), strip.color()});
    return rect.bottom();
}

double ElementRenderer::renderItem(const ImageElement &image, const QRectF &rect,
                                   LayoutBlock &block) const
{
    const QImage picture = image.fieldName().isEmpty()
                                   ? image.image()
                                   : decodedImage(m_value(image.pipelineName(), image.fieldName()));
    if (picture.isNull())
        return rect.bottom();
    QSizeF size = QSizeF(picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
    QRectF placed(QPointF(), size);
    placed.moveCenter(rect.center());
    block.content.images.append({placed, picture});
    return rect.bottom();
}

double ElementRenderer::renderItem(const Memo &memo, const QRectF &rect, LayoutBlock &block) const
{
    const QString text = memo.fieldName().isEmpty()
                                 ? memo.text()
                                 : DisplayFormat::text(
                                         m_value(memo.pipelineName(), memo.fieldName()), QString());
    const double lineMm = TextWrapper::lineHeightMm(memo.font());
    double top = rect.top();
    for (const QString &line : TextWrapper::wrap(text, memo.font(), rect.width())) {
        if (!memo.stretches() && top + lineMm > rect.bottom() + 0.01)
            break;
        addText(memo, QRectF(rect.left(), top, rect.width(), lineMm), line, block);
        block.content.texts.last().continuesAbove = top > rect.top();
        top += lineMm;
    }
    return memo.stretches() ? std::max(rect.bottom(), top) : rect.bottom();
}

void ElementRenderer::addText(const ElementBase &element, const QRectF &rect, const QString &text,
                              LayoutBlock &block)
{
    block.content.texts.append({rect, text, element.font(), element.alignment(), element.color(),
                                std::nullopt, false});
}

QImage ElementRenderer::decodedImage(const QVariant &blob) const
{
    const QByteArray bytes = blob.toByteArray();
    if (bytes != m_lastBlob) {
        m_lastBlob = bytes;
        m_lastImage = QImage::fromData(bytes);
    }
    return m_lastImage;
}
