#pragma once

#include "platform/report/ElementBase.h"

#include <QImage>

// A picture scaled into its geometry keeping its proportions: read from a blob field (JPEG,
// BMP or PNG bytes) of the band's or a named pipeline, or given as an image (a resource).
class ImageElement : public ElementBase
{
public:
    explicit ImageElement(const QRectF &geometryMm)
        : ElementBase(geometryMm)
    { }

    QString fieldName() const { return m_fieldName; }
    QString pipelineName() const { return m_pipelineName; }
    void setField(const QString &pipelineName, const QString &fieldName)
    {
        m_pipelineName = pipelineName;
        m_fieldName = fieldName;
    }
    QImage image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }

private:
    QString m_fieldName;
    QString m_pipelineName;
    QImage m_image;
};
