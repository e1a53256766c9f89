#pragma once

#include "controls/XPColorScheme.h"

#include <QPixmap>
#include <QRect>
#include <QString>

class QHeaderView;
class QPainter;
class QStyleOptionHeader;
class QWidget;

// The flat title cells of grids and list views: a light gradient with three lines at the bottom,
// and the sort mark of the column the grid's client dataset is ordered by.
namespace XP {

enum class SortState { None = 0, Ascending = 1, Descending = 2 };

struct HeaderCell
{
    QPixmap glyph;
    bool glyphRight = false;
    QColor face;
    QColor window = Qt::white; // the platform's window colour, which the gradient starts from
    bool selected = false;
    bool pressed = false;
    bool rightLine = true;
    bool leftLine = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString text;
};

void DrawHeaderCell(QPainter &painter, const QRect &rect, const HeaderCell &cell,
                    const XPColorScheme &scheme);
// A small triangle: ascending points down, descending up.
void DrawSortMark(QPainter &painter, const QRect &rect, SortState state, const QColor &color);
// How the dataset under a grid's model is ordered by the column: by its index field names or by
// a named index with its direction. None for a model over anything else.
SortState GetSortState(const QHeaderView &header, int column);

// A title cell of a horizontal header, with its sort mark; the indicator cell of a vertical one.
void PaintHeaderSection(QPainter &painter, const QStyleOptionHeader &option, const QWidget *widget,
                        const XPColorScheme &scheme);
// The header right of its last section.
void PaintHeaderEmptyArea(QPainter &painter, const QRect &rect, bool afterSections,
                          const XPColorScheme &scheme);

} // namespace XP
