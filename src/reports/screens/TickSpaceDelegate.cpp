#include "reports/screens/TickSpaceDelegate.h"

TickSpaceDelegate::TickSpaceDelegate(int tickSize, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_tickSize(tickSize)
{ }

void TickSpaceDelegate::initStyleOption(QStyleOptionViewItem *option,
                                        const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() != 0)
        return;
    // An unticked row paints its empty icon: nothing, in the tick's place.
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = QSize(m_tickSize, m_tickSize);
}
