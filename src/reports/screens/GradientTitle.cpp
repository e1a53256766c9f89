/*
 * Draws a fixed-height caption band. The widget is filled with a vertical gradient from topColor
 * to bottomColor, and the bold text is drawn in white, inset by margin on each side and centred
 * vertically.
 */
#include "reports/screens/GradientTitle.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int margin = 6;
const QColor topColor(0, 128, 128);
const QColor bottomColor(0, 40, 40);

} // namespace

GradientTitle::GradientTitle(const QString &text, QWidget *parent, Qt::Alignment alignment)
    : QWidget(parent)
    , m_text(text)
    , m_alignment(alignment)
{
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GradientTitle::setText(const QString &text)
{
    m_text = text;
    // updateGeometry makes the layout re-read sizeHint for the new text width; update repaints
    // with it.
    updateGeometry();
    update();
}

QSize GradientTitle::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Example: text 100 px wide and 15 px tall gives 112 by 27.
    return {metrics.horizontalAdvance(m_text) + 2 * margin, metrics.height() + 2 * margin};
}

QSize GradientTitle::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void GradientTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, topColor);
    gradient.setColorAt(1, bottomColor);
    painter.fillRect(rect(), gradient);
    painter.setPen(Qt::white);
    painter.drawText(rect().adjusted(margin, 0, -margin, 0), int(m_alignment | Qt::AlignVCenter),
                     m_text);
}
