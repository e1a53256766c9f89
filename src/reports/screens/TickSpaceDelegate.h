#pragma once

#include <QStyledItemDelegate>

// Lays out every row of a list's first column as if it had its tick, so a row's text stays
// where it was when the tick appears and the texts of ticked and unticked rows line up.
class TickSpaceDelegate : public QStyledItemDelegate
{
public:
    TickSpaceDelegate(int tickSize, QObject *parent);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    int m_tickSize;
};
