#pragma once

#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QString>

#include <memory>

class QPaintEngine;

// A paint device that draws nothing and keeps every text painted on it: the text, where it
// lies in the device, and whether all of it was visible, that is inside the device and inside
// the clip the painter had while drawing it, both its line and the ink of its glyphs. A widget
// rendered onto it shows which of its texts are cut.
class TextPaintRecorder : public QPaintDevice
{
public:
    struct DrawnText
    {
        QString text;
        QRectF rect;
        bool wholeShown = true;
        // From the top of its accents to the bottom of its descenders, whatever its width.
        bool wholeHeightShown = true;
    };

    explicit TextPaintRecorder(const QSize &size);
    ~TextPaintRecorder() override;

    QPaintEngine *paintEngine() const override;
    const QList<DrawnText> &texts() const { return m_texts; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    QList<DrawnText> m_texts;
    std::unique_ptr<QPaintEngine> m_engine;
};
