#include "DataSetGrid.h"

#include "platform/dataset/DataSetTableModel.h"

#include <QHeaderView>
#include <QTableView>

namespace DataSetGrid {

void setUp(QTableView &grid, DataSetTableModel &model)
{
    grid.setModel(&model);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setShowGrid(true);
    grid.setWordWrap(false);
    grid.verticalHeader()->hide();
    // One line of text per row.
    grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + 6);
    // The view paints the selected row itself; give it the grid's selection colours.
    QPalette palette = grid.palette();
    palette.setColor(QPalette::Highlight, model.rowColours().current);
    palette.setColor(QPalette::HighlightedText, model.rowColours().text);
    grid.setPalette(palette);
    // A column is never narrower than its title.
    for (int column = 0; column < model.columnCount(); ++column)
        grid.setColumnWidth(column, std::max(model.column(column).width,
                                             grid.horizontalHeader()->sectionSizeHint(column)));
    QObject::connect(grid.selectionModel(), &QItemSelectionModel::currentRowChanged, &model,
                     [&model](const QModelIndex &current) {
                         if (current.isValid())
                             model.setCurrentRow(current.row());
                     });
}

void showCurrentRecord(QTableView &grid, const DataSetTableModel &model)
{
    const int row = model.currentRow();
    if (row >= 0 && row < model.rowCount())
        grid.setCurrentIndex(model.index(row, 0));
}

} // namespace DataSetGrid
