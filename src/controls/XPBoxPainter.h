#pragma once

#include "controls/XPColorScheme.h"

#include <QColor>
#include <QRect>

class QPainter;
class QStyle;
class QStyleOption;
class QStyleOptionComboBox;
class QStyleOptionGroupBox;
class QStyleOptionSpinBox;
class QWidget;

// The flat look of edits, combo boxes, up-downs, check boxes, group boxes and progress bars.
namespace XP {

// The sunken border becomes a one-pixel line, with a ring in the control's own colour inside.
void PaintEditBorder(QPainter &painter, const QRect &rect, const QColor &ownColor,
                     const XPColorScheme &scheme);
void PaintComboBox(QPainter &painter, const QStyleOptionComboBox &option, const QWidget *widget,
                   const XPColorScheme &scheme);
// The arrow buttons of a spin box, over what the base style drew.
void PaintUpDown(QPainter &painter, const QStyleOptionSpinBox &option, const QRect &up,
                 const QRect &down, const XPColorScheme &scheme);
void PaintCheckBox(QPainter &painter, const QStyleOption &option, const XPColorScheme &scheme);
void PaintGroupBox(QPainter &painter, const QStyleOptionGroupBox &option, const QWidget *widget,
                   const XPColorScheme &scheme);
// The rounded border of a progress bar or gauge, drawn over the whole control.
void PaintProgressBar(QPainter &painter, const QRect &rect, const QColor &background,
                      const XPColorScheme &scheme);

} // namespace XP
