#include "controls/TEvGauge.h"

#include "controls/BevelEdges.h"
#include "controls/FlatLookHints.h"
#include "controls/PlatformColor.h"

#include <QPainter>
#include <QStyleOption>

#include <cmath>

namespace {

// Nearest integer, halves to even.
int roundedEven(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

TEvGauge::TEvGauge(QWidget *parent)
    : QWidget(parent)
    , m_boxColor(PlatformColor::toQColor(PlatformColor::clNavy))
    , m_color(PlatformColor::toQColor(PlatformColor::clBtnFace))
{
    QPalette textPalette = palette();
    textPalette.setColor(QPalette::WindowText, Qt::white);
    setPalette(textPalette);
    resize(200, 18);
}

int TEvGauge::inset() const
{
    return (m_bevelStyle != bvNone ? 1 : 0) + (m_borderStyle == bsSingle ? 1 : 0) + m_margin;
}

int TEvGauge::boxWidth() const
{
    const int room = width() - 2 * inset() - m_boxSpace * (m_boxNumber - 1);
    return room / m_boxNumber + (room % m_boxNumber > 0 ? 1 : 0);
}

float TEvGauge::fraction() const
{
    return float(m_progress - m_minValue) / float(m_maxValue - m_minValue);
}

QString TEvGauge::percentText() const
{
    return QString::number(roundedEven(double(fraction()) * 100)) + QLatin1Char('%');
}

void TEvGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    drawFrame(painter);
    painter.drawImage(inset(), inset(), drawBar());
    QStyleOption frame;
    frame.initFrom(this);
    style()->drawPrimitive(FlatLookHints::PE_GaugeFrame, &frame, &painter, this);
}

void TEvGauge::drawFrame(QPainter &painter) const
{
    QRect frame = rect();
    if (m_borderStyle == bsSingle) {
        painter.setPen(PlatformColor::toQColor(PlatformColor::clWindowFrame));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        frame.adjust(1, 1, -1, -1);
    }
    if (m_bevelStyle == bvLowered)
        drawBevelEdges(painter, frame, PlatformColor::clBtnShadow, PlatformColor::clBtnHighlight);
    else if (m_bevelStyle == bvRaised)
        drawBevelEdges(painter, frame, PlatformColor::clBtnHighlight, PlatformColor::clBtnShadow);
}

QImage TEvGauge::drawBar() const
{
    const QSize size(width() - 2 * inset(), height() - 2 * inset());
    if (size.isEmpty())
        return {};
    QImage bar(size, QImage::Format_ARGB32_Premultiplied);
    bar.fill(m_color);
    QPainter painter(&bar);
    if (m_gaugeStyle == gsBoxes) {
        drawBoxes(painter, size);
    } else if (m_gaugeStyle == gsBar) {
        painter.fillRect(0, 0, roundedEven(size.width() * double(fraction())), size.height(),
                         m_boxColor);
    } else if (!m_image.isNull()) {
        const QRect target(0, 0, roundedEven(size.width() * double(fraction())), size.height());
        const QRect source(0, 0, roundedEven(m_image.width() * double(fraction())),
                           m_image.height());
        painter.drawPixmap(target, m_image, source);
    }
    if (m_showPercent)
        drawPercent(painter, size);
    return bar;
}

void TEvGauge::drawBoxes(QPainter &painter, QSize size) const
{
    const int filled = roundedEven(double(fraction()) * m_boxNumber);
    const int step = boxWidth() + m_boxSpace;
    for (int box = 0; box < filled; ++box)
        painter.fillRect(box * step, 0, boxWidth(), size.height(), m_boxColor);
}

void TEvGauge::drawPercent(QPainter &painter, QSize size) const
{
    const QString text = percentText();
    const QFontMetrics metrics(font());
    const int x = (size.width() - metrics.horizontalAdvance(text)) / 2;
    const int y = (size.height() - metrics.height()) / 2;
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(x, y + metrics.ascent(), text);
}

void TEvGauge::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_autoSize)
        adjustToContents();
}

void TEvGauge::adjustToContents()
{
    if (m_gaugeStyle == gsBoxes) {
        resize(boxWidth() * m_boxNumber + 2 * inset() + m_boxSpace * (m_boxNumber - 1), height());
    } else if (m_gaugeStyle == gsImage && !m_image.isNull()) {
        resize(m_image.width() + 2 * inset(), m_image.height() + 2 * inset());
    }
}

void TEvGauge::setAutoSize(bool autoSize)
{
    if (autoSize == m_autoSize)
        return;
    m_autoSize = autoSize;
    if (m_autoSize)
        adjustToContents();
}

void TEvGauge::setBevelStyle(TEvGaugeBevel style)
{
    if (style == m_bevelStyle)
        return;
    m_bevelStyle = style;
    if (m_autoSize)
        adjustToContents();
    update();
}

void TEvGauge::setBorderStyle(TBorderStyle style)
{
    if (style == m_borderStyle)
        return;
    m_borderStyle = style;
    if (m_autoSize)
        adjustToContents();
    update();
}

void TEvGauge::setGaugeStyle(TEvGaugeStyle style)
{
    if (style == m_gaugeStyle)
        return;
    m_gaugeStyle = style;
    if (m_autoSize)
        adjustToContents();
    update();
}

void TEvGauge::setImage(const QPixmap &image)
{
    m_image = image;
    if (m_autoSize)
        adjustToContents();
    update();
}

void TEvGauge::setBoxColor(const QColor &color)
{
    if (color == m_boxColor)
        return;
    m_boxColor = color;
    update();
}

void TEvGauge::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void TEvGauge::setShowPercent(bool show)
{
    if (show == m_showPercent)
        return;
    m_showPercent = show;
    update();
}

void TEvGauge::setBoxNumber(int number)
{
    if (number < 2 || number > 100 || number == m_boxNumber)
        return;
    m_boxNumber = number;
    if (m_autoSize) {
        adjustToContents();
    } else {
        const float boxes = float(width() - 2 * inset()) / float(boxWidth() + m_boxSpace);
        m_boxNumber = int(std::ceil(boxes));
    }
    update();
}

void TEvGauge::setBoxSpace(int space)
{
    if (space < 1 || space > 10 || space == m_boxSpace)
        return;
    m_boxSpace = space;
    if (m_autoSize)
        adjustToContents();
    update();
}

void TEvGauge::setMargin(int margin)
{
    if (margin < 0 || margin > 9 || margin == m_margin)
        return;
    m_margin = margin;
    if (m_autoSize)
        adjustToContents();
    update();
}

void TEvGauge::setMaxValue(int value)
{
    if (value == m_maxValue || value <= m_minValue)
        return;
    m_maxValue = value;
    keepProgressInBounds();
    update();
}

void TEvGauge::setMinValue(int value)
{
    if (value == m_minValue || value >= m_maxValue)
        return;
    m_minValue = value;
    keepProgressInBounds();
    update();
}

void TEvGauge::keepProgressInBounds()
{
    m_progress = qBound(m_minValue, m_progress, m_maxValue);
}

void TEvGauge::setProgress(int value)
{
    const int bounded = qBound(m_minValue, value, m_maxValue);
    if (bounded == m_progress)
        return;
    m_progress = bounded;
    repaint();
}

void TEvGauge::add(int value)
{
    setProgress(m_progress + value);
}

void TEvGauge::initialize(int minValue, int maxValue)
{
    setMinValue(minValue);
    setMaxValue(maxValue);
    setProgress(0);
    repaint();
}
