#pragma once

#include <QSize>

class QPainter;
class QStyleOptionMenuItem;

// Owner-drawn menu items: a white item with a gradient icon column, a navy frame around the
// selected item, check marks in a box, greyed images of disabled items. Bar items are the items
// of a menu bar.
namespace XP {

enum class MenuItemKind { Popup, Bar };

// Popup items grow by the icon column and room around the caption; bar items keep their size.
QSize MeasureMenuItem(QSize size, MenuItemKind kind);
void DrawMenuItem(QPainter &painter, const QStyleOptionMenuItem &option, MenuItemKind kind);

} // namespace XP
