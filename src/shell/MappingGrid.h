#pragma once

#include "platform/dataset/DataSetTableModel.h"
#include "platform/dataset/PickListDelegate.h"

#include <optional>

class QTableView;

// The editable grid of a code-mapping screen: the dataset's rows in the screens' colours, the
// court-code column green when filled and red when empty after trimming, pick lists as combo
// boxes and, where asked, letters a to z typed in capitals.
namespace MappingGrid {

enum class Typing { AsTyped, Capitals };

// Odd and even record numbers, the current record; black text.
RowColours rowColours();
// The colour of a court-code cell by its value.
std::optional<QColor> codeCellColour(const Value &value);
// Makes grid an editable view of model; the grid owns the delegate it gets.
void setUp(QTableView &grid, DataSetTableModel &model, Typing typing = Typing::AsTyped);

} // namespace MappingGrid

// The cell editor of a mapping grid: the pick list's combo box, or a line edit that may turn
// letters a to z into capitals as they are typed.
class MappingCellDelegate : public PickListDelegate
{
    Q_OBJECT

public:
    MappingCellDelegate(MappingGrid::Typing typing, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    MappingGrid::Typing m_typing;
};
