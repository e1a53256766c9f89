#pragma once

#include <QStyledItemDelegate>

// Edits the cells of columns with a pick list (DataSetTableModel::PickListRole) in a combo box
// of the fixed codes; other cells get the standard editor.
class PickListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
};
