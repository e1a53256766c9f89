#include "controls/EditButton.h"

#include "controls/BevelEdges.h"
#include "controls/FlatLookHints.h"
#include "controls/PlatformColor.h"

#include <QIcon>
#include <QPainter>
#include <QStyle>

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
    if (isDown() || style()->styleHint(FlatLookHints::SH_PaintsEditButtons, nullptr, this))
        return;
    QPainter painter(this);
    const QRect outer = rect();
    drawBevelEdges(painter, outer, PlatformColor::clBtnFace, PlatformColor::clWindowFrame);
    drawBevelEdges(painter, outer.adjusted(1, 1, -1, -1), PlatformColor::clBtnHighlight,
                   PlatformColor::clBtnShadow);
}
