#pragma once

#include <QStyledItemDelegate>

class SentListModel;

// Draws a sent list's cell the default way and, in the "Status" column, the picture of the
// row's mark 5 pixels from the cell's left and 1 from its top. A selected row changes only its
// background: its text keeps the colour of its situation.
class SentStatusDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit SentStatusDelegate(const SentListModel &model, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    const SentListModel &m_model;
};
