#pragma once

#include "controls/XPColorScheme.h"

#include <QColor>

class QPalette;
class QWidget;

namespace XP {

// What shows around a control: the colour of the nearest ancestor that paints its background,
// the page face inside a page control, or the option's window colour without a widget.
QColor backgroundOf(const QWidget *widget, const QPalette &palette, const XPColorScheme &scheme);

} // namespace XP
