/*
 * Provides a paint device that draws nothing. For every text item a widget paints on it, the
 * device instead records the text, its rectangle in device coordinates, and whether it fits inside
 * the device and the painter's clip. The private engine accepts all other drawing calls and
 * discards them. drawTextItem appends to the recorder's list, which the engine holds by reference.
 * The metrics report the given size at 96 DPI.
 */
#include "TextPaintRecorder.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>

namespace {

// A text may reach this far past its room before it counts as cut: the rounding of glyph
// extents, not a missing letter.
constexpr qreal tolerance = 1.0;

bool contains(const QRectF &room, const QRectF &text)
{
    // For example, with a room of 0,0 100x20, a text spanning x from -0.5 to 100.8 still counts as
    // contained, but one reaching 101.5 does not.
    return room.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(text);
}

bool containsHeight(const QRectF &room, const QRectF &text)
{
    // Only the vertical extent is compared, so a text wider than its room can still pass.
    return text.top() >= room.top() - tolerance && text.bottom() <= room.bottom() + tolerance;
}

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine(const QSize &size, QList<TextPaintRecorder::DrawnText> &texts)
        : QPaintEngine(AllFeatures)
        , m_device(QPoint(), size)
        , m_texts(texts)
    { }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawPath(const QPainterPath &) override { }
    using QPaintEngine::drawPolygon;
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    Type type() const override { return User; }

    // The text's room is its line (ascent and descent) and the ink of its glyphs, which for the
    // accents of capitals (Ã, Ç, Ê) reaches past the line in some faces.
    void drawTextItem(const QPointF &origin, const QTextItem &item) override
    {
        const QRectF logical(origin.x(), origin.y() - item.ascent(), item.width(),
                             item.ascent() + item.descent());
        const QRectF ink = QFontMetricsF(item.font(), painter()->device())
                                   .tightBoundingRect(item.text())
                                   .translated(origin);
        const QRectF drawn = logical.united(ink);
        // The logical and ink rectangles are in painter coordinates. The device transform moves
        // them to where they land on the device, for example a label offset inside the rendered
        // window.
        const QRectF onDevice = painter()->deviceTransform().mapRect(drawn);
        bool wholeShown = contains(m_device, onDevice);
        bool wholeHeightShown = containsHeight(m_device, onDevice);
        if (painter()->hasClipping()) {
            const QRectF clip = painter()->clipBoundingRect();
            // The clip's bounding rectangle is in the painter's logical coordinates, so it is
            // compared with drawn, not onDevice.
            wholeShown = wholeShown && contains(clip, drawn);
            wholeHeightShown = wholeHeightShown && containsHeight(clip, drawn);
        }
        m_texts.append({item.text(), onDevice, wholeShown, wholeHeightShown});
    }

private:
    QRectF m_device;
    QList<TextPaintRecorder::DrawnText> &m_texts;
};

} // namespace

TextPaintRecorder::TextPaintRecorder(const QSize &size)
    : m_size(size)
    , m_engine(std::make_unique<RecordingEngine>(size, m_texts))
{ }

TextPaintRecorder::~TextPaintRecorder() = default;

QPaintEngine *TextPaintRecorder::paintEngine() const
{
    // The engine is owned by the recorder and lives exactly as long as it does.
    return m_engine.get();
}

int TextPaintRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmWidthMM:
        // Millimetres follow from 96 pixels per inch. For example, 800 pixels gives 800 * 25.4 /
        // 96 ≈ 211.67, which rounds to 212.
        return qRound(m_size.width() * 25.4 / 96);
    case PdmHeightMM:
        return qRound(m_size.height() * 25.4 / 96);
    case PdmNumColors:
        return 0;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // The scaled ratio is the ratio times the scale factor, and with the ratio 1 above this is
        // the scale factor itself.
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}
