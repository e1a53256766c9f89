#include "controls/XPBackground.h"

#include <QPalette>
#include <QTabWidget>
#include <QWidget>

namespace XP {

QColor backgroundOf(const QWidget *widget, const QPalette &palette, const XPColorScheme &scheme)
{
    const QWidget *parent = widget ? widget->parentWidget() : nullptr;
    for (; parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QTabWidget *>(parent))
            return scheme[XPColorScheme::clPageControlFace];
        if (parent->autoFillBackground() || parent->isWindow())
            return parent->palette().color(parent->backgroundRole());
    }
    return palette.color(QPalette::Window);
}

} // namespace XP
