#pragma once

class DataSetTableModel;
class QTableView;

// A table view as a read-only grid over a dataset's model: whole rows selected one at a time,
// no editing, no row header, one line of text per row, the selected row in the model's
// current-record colour, each column as wide as the model says but never narrower than its
// title, and the dataset's current record following the view's current row. Neither the view
// nor the model is owned.
namespace DataSetGrid {

void setUp(QTableView &grid, DataSetTableModel &model);
// Makes the dataset's current record the view's current row again, after the model was
// refreshed.
void showCurrentRecord(QTableView &grid, const DataSetTableModel &model);

} // namespace DataSetGrid
