/*
 * Delegate that paints each cell through the base class and then draws the mark's picture over
 * column 0, using the model's markAt. Its style option copies the text brush into the
 * highlighted-text brush.
 */
#include "SentStatusDelegate.h"

#include "SentListModel.h"
#include "SentStatusPictures.h"

#include <QPainter>

SentStatusDelegate::SentStatusDelegate(const SentListModel &model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{ }

void SentStatusDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    // The base paint comes first so that the picture is drawn over the cell's background and
    // selection, not under them.
    QStyledItemDelegate::paint(painter, option, index);
    if (index.column() != 0)
        return;
    // A mark without a picture (anything but S, X, N or empty) leaves the cell as the base drew
    // it.
    if (const auto image = SentStatusPictures::imageOf(m_model.markAt(index.row())))
        painter->drawPixmap(option.rect.left() + 5, option.rect.top() + 1,
                            SentStatusPictures::pixmap(*image));
}

void SentStatusDelegate::initStyleOption(QStyleOptionViewItem *option,
                                         const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->palette.setBrush(QPalette::HighlightedText, option->palette.brush(QPalette::Text));
}
