#pragma once

#include "platform/report/LayoutBlock.h"
#include "platform/report/ReportElement.h"

#include <QDate>

#include <functional>

// Turns elements into page items of a block, reading field values and sums through the
// lookups it is given.
class ElementRenderer
{
public:
    using ValueLookup = std::function<QVariant(const QString &pipelineName, const QString &field)>;
    using SumLookup = std::function<QVariant(const DatabaseSum &sum)>;

    ElementRenderer(const ValueLookup &value, const SumLookup &sum, const QDate &printDate);

    // Adds the element, its geometry moved down by topMm; returns the bottom of what it drew.
    double render(const ReportElement &element, double topMm, LayoutBlock &block) const;

private:
    double renderItem(const Label &label, const QRectF &rect, LayoutBlock &block) const;
    double renderItem(const DataField &field, const QRectF &rect, LayoutBlock &block) const;
    double renderItem(const DatabaseSum &sum, const QRectF &rect, LayoutBlock &block) const;
    double renderItem(const SystemVariable &variable, const QRectF &rect, LayoutBlock &block) const;
    double renderItem(const Line &line, const QRectF &rect, LayoutBlock &block) const;
    double renderItem(const Box &box, const QRectF &rect, LayoutBlock &block) const;
    double renderItem(const ShadedStrip &strip, const QRectF &rect, LayoutBlock &block) const;
    double renderItem(const ImageElement &image, const QRectF &rect, LayoutBlock &block) const;
    double renderItem(const Memo &memo, const QRectF &rect, LayoutBlock &block) const;

    static void addText(const ElementBase &element, const QRectF &rect, const QString &text,
                        LayoutBlock &block);
    QImage decodedImage(const QVariant &blob) const;

    ValueLookup m_value;
    SumLookup m_sum;
    QDate m_printDate;
    mutable QByteArray m_lastBlob;
    mutable QImage m_lastImage;
};
