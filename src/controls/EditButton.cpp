#include "controls/EditButton.h"

#include "controls/PlatformColor.h"

#include <QIcon>
#include <QPainter>

EditButton::EditButton(QWidget *parent)
    : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setCursor(Qt::ArrowCursor);
}

int EditButton::imageCount(const QPixmap &glyph)
{
    if (glyph.isNull() || glyph.height() == 0 || glyph.width() % glyph.height() != 0)
        return 1;
    const int count = glyph.width() / glyph.height();
    return count <= 4 ? count : 1;
}

void EditButton::setGlyph(const QPixmap &glyph)
{
    const int count = imageCount(glyph);
    const int imageWidth = glyph.width() / count;
    QIcon icon;
    icon.addPixmap(glyph.copy(0, 0, imageWidth, glyph.height()), QIcon::Normal);
    if (count > 1)
        icon.addPixmap(glyph.copy(imageWidth, 0, imageWidth, glyph.height()), QIcon::Disabled);
    setIcon(icon);
    setIconSize(QSize(imageWidth, glyph.height()));
}

void EditButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (isDown())
        return;
    QPainter painter(this);
    const QRect outer = rect();
    drawFrame(painter, outer, PlatformColor::clBtnFace, PlatformColor::clWindowFrame);
    drawFrame(painter, outer.adjusted(1, 1, -1, -1), PlatformColor::clBtnHighlight,
              PlatformColor::clBtnShadow);
}

void EditButton::drawFrame(QPainter &painter, QRect rect, quint32 topLeft, quint32 bottomRight)
{
    painter.setPen(PlatformColor::toQColor(topLeft));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(PlatformColor::toQColor(bottomRight));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}
