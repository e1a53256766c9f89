#include "MappingGrid.h"

#include "platform/dataset/DataSetGrid.h"
#include "platform/dataset/PickListDelegate.h"
#include "platform/text/Delphi.h"

#include <QTableView>
#include <QTimer>

namespace MappingGrid {

RowColours rowColours()
{
    RowColours colours;
    colours.odd = QColor(218, 218, 197);
    colours.even = QColor(249, 249, 247);
    colours.current = QColor(247, 222, 156);
    colours.text = Qt::black;
    return colours;
}

std::optional<QColor> codeCellColour(const Value &value)
{
    if (Delphi::Trim(value.toString()).isEmpty())
        return QColor(255, 128, 128);
    return QColor(192, 220, 192);
}

void setUp(QTableView &grid, DataSetTableModel &model)
{
    model.setRowColours(rowColours());
    DataSetGrid::setUp(grid, model);
    grid.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                         | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    grid.setItemDelegate(new PickListDelegate(&grid));
    // The keys typed once a refusal is answered go to the refused cell, whether the clerk left
    // it with Enter, Tab, a click on another cell or on a button. The view moves on after the
    // model took the value; the return to the cell waits for that.
    QObject::connect(&model, &DataSetTableModel::cellRefused, &grid, [&grid](int row, int section) {
        QTimer::singleShot(0, &grid, [&grid, row, section] {
            grid.setCurrentIndex(grid.model()->index(row, section));
            grid.setFocus(Qt::OtherFocusReason);
        });
    });
}

} // namespace MappingGrid
