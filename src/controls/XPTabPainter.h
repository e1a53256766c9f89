#pragma once

#include "controls/XPColorScheme.h"

#include <QColor>
#include <QRect>

class QPainter;
class QStyleOptionTab;
class QWidget;

// The flat look of page controls (tab widgets) and status bars.
namespace XP {

// The page area below the tabs.
void PaintPageControl(QPainter &painter, const QRect &pane, const XPColorScheme &scheme);
// One tab; background is the colour around the page control.
void DrawTab(QPainter &painter, const QStyleOptionTab &option, const QColor &background,
             const XPColorScheme &scheme);
// The bar's background: three fading lines at its top and two at its bottom.
void PaintStatusBar(QPainter &painter, const QRect &rect, const QColor &color,
                    const XPColorScheme &scheme);
// The divider at the right of a status-bar panel's frame rectangle.
void PaintStatusDivider(QPainter &painter, const QRect &frame, const QColor &color,
                        const XPColorScheme &scheme);

} // namespace XP
