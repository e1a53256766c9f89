#pragma once

#include "platform/report/ReportFont.h"

#include <QColor>
#include <QRectF>
#include <QString>

// What every report element has: a name to find it by, its place in the band in millimetres,
// its font, alignment, colour and visibility.
class ElementBase
{
public:
    explicit ElementBase(const QRectF &geometryMm = {})
        : m_geometry(geometryMm)
    { }

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QRectF geometry() const { return m_geometry; }
    void setGeometry(const QRectF &geometryMm) { m_geometry = geometryMm; }
    ReportFont font() const { return m_font; }
    void setFont(const ReportFont &font) { m_font = font; }
    void setBold(bool bold) { m_font.bold = bold; }
    void setFontSize(double pointSize) { m_font.pointSize = pointSize; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

private:
    QString m_name;
    QRectF m_geometry;
    ReportFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor m_color = Qt::black;
    bool m_visible = true;
};
