#include "controls/AccentRoom.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

const char *const reservedProperty = "accentRoomReserved";

} // namespace

namespace AccentRoom {

int above(const QFontMetrics &metrics)
{
    const QRect ink = metrics.tightBoundingRect(QStringLiteral("ÁÂÃÉÊÍÓÔÕÚÇ"));
    return std::max(0, -ink.top() - metrics.ascent());
}

void reserve(QLabel &label)
{
    if (label.property(reservedProperty).toBool())
        return;
    label.setProperty(reservedProperty, true);
    QMargins margins = label.contentsMargins();
    margins.setTop(margins.top() + above(label.fontMetrics()));
    label.setContentsMargins(margins);
}

void leaveOut(QLabel &label)
{
    label.setProperty(reservedProperty, true);
}

} // namespace AccentRoom
