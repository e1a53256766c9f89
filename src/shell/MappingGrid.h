#pragma once

#include "platform/dataset/DataSetTableModel.h"

#include <optional>

class QTableView;

// The editable grid of a code-mapping screen: the dataset's rows in the screens' colours, the
// court-code column green when filled and red when empty after trimming, pick lists as combo
// boxes in which typed letters find the code.
namespace MappingGrid {

// Odd and even record numbers, the current record; black text.
RowColours rowColours();
// The colour of a court-code cell by its value.
std::optional<QColor> codeCellColour(const Value &value);
// Makes grid an editable view of model; the grid owns the delegate it gets.
void setUp(QTableView &grid, DataSetTableModel &model);

} // namespace MappingGrid
