/*
 * Paints table-view header sections in the flat look. PaintHeaderSection sends numbered vertical
 * sections to paintIndicatorCell, which draws a diagonal gradient cell with an arrow on the
 * current row. For every other section it fills a HeaderCell from the style option, the parent
 * view's selection behaviour and the sort state that GetSortState reads from a DataSetTableModel's
 * ClientDataSet, then calls DrawHeaderCell. PaintHeaderEmptyArea draws the header's unused stretch
 * through the same DrawHeaderCell.
 */
#include "controls/XPHeaderPainter.h"

#include "controls/XPDraw.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTableModel.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOption>
#include <QTableView>

namespace XP {

namespace {

using C = XPColorScheme;

constexpr int sortMarkWidth = 12;

QColor window(const QStyleOption &option)
{
    return option.palette.color(QPalette::Base);
}

// Paints the mark into a transparent pixmap, one column in from the left and two rows down, so it
// can be passed as the cell's glyph.
QPixmap sortMarkGlyph(SortState state, int height)
{
    QPixmap mark(sortMarkWidth, height);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    DrawSortMark(painter, QRect(1, 2, sortMarkWidth - 1, height - 2), state,
                 XPFixedColors::sortMark());
    return mark;
}

// The text span of a cell: from x to right, by the alignment and the glyph's side.
std::pair<int, int> textSpan(int W, int textWidth, int glyphWidth, const HeaderCell &cell)
{
    const bool glyphLeft = glyphWidth > 0 && !cell.glyphRight;
    const bool glyphRight = glyphWidth > 0 && cell.glyphRight;
    const int first = glyphLeft ? glyphWidth + 6 : 3;
    const int right = glyphRight ? W - glyphWidth - 3 : W - 3;
    // Centred and right-aligned text move only the start, never before first. The end stays at
    // right, and the caller draws the text left-aligned from the start. Width 101, 40-pixel text,
    // no glyph, centred: start max(3, 30) = 30, end 98.
    if (cell.alignment & Qt::AlignHCenter)
        return {std::max(first, (W - textWidth) / 2), right};
    if (cell.alignment & Qt::AlignRight)
        return {std::max(first, W - (glyphRight ? glyphWidth : 0) - textWidth - 4), right};
    return {first, right};
}

// The current row is the one whose index row equals the section number; with no table view, no row
// is marked. The current cell's gradient runs from window at the top-left to light; the others run
// from light to face.
void paintIndicatorCell(QPainter &painter, const QStyleOptionHeader &option, const QTableView *view,
                        const XPColorScheme &scheme)
{
    const QColor face = scheme[C::clGridHeaderFace];
    const QColor light = BlendColor(face, window(option), 50);
    const bool current = view && view->currentIndex().row() == option.section;
    if (current)
        GradientFill(painter, option.rect, GradientDirection::Diagonal, light, window(option));
    else
        GradientFill(painter, option.rect, GradientDirection::Diagonal, face, light);
    Frame3D(painter, option.rect, face, scheme[C::clGridHeaderBorder]);
    if (current)
        DrawArrow(painter, option.rect.translated(-1, 0), Direction::Right, 1, scheme[C::clArrow]);
}

} // namespace

void DrawHeaderCell(QPainter &painter, const QRect &rect, const HeaderCell &cell,
                    const XPColorScheme &scheme)
{
    // W and H are one more than the rect's size. After translation, the bottom strip rows H-4 to
    // H-2 are the rect's last three rows and the right line at W-2 is its last column; the
    // gradient's extra column falls outside the clip.
    const int W = rect.width() + 1;
    const int H = rect.height() + 1;
    const QColor white = cell.window;
    const QColor face
            = cell.pressed ? BlendColor(cell.face, scheme[C::clGridHeaderBorder], 50) : cell.face;
    painter.save();
    painter.setClipRect(rect);
    painter.translate(rect.topLeft());
    // The top end is face blended 40 percent toward the window colour; the bottom three rows are
    // left for the edge strip.
    GradientFill(painter, QRect(0, 0, W, H - 3), GradientDirection::Vertical, face,
                 BlendColor(face, white, 40));
    const int glyphWidth = cell.glyph.isNull() ? 0 : cell.glyph.width();
    const int textWidth = painter.fontMetrics().horizontalAdvance(cell.text);
    if (glyphWidth > 0) {
        const int glyphX = cell.glyphRight ? W - glyphWidth - 3 : 3;
        painter.drawPixmap(glyphX, (H - cell.glyph.height() - 3) / 2, cell.glyph);
    }
    const auto [textLeft, textRight] = textSpan(W, textWidth, glyphWidth, cell);
    if (!cell.text.isEmpty() && textRight > textLeft) {
        const QRect textRect(textLeft, 0, textRight - textLeft, H - 3);
        const QString shown
                = painter.fontMetrics().elidedText(cell.text, Qt::ElideRight, textRect.width());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
    const QColor edge
            = cell.selected ? scheme[C::clGridHeaderSelected] : scheme[C::clGridHeaderBorder];
    // Blends face toward edge at 33, 66 and 99 percent, darkest at the bottom.
    for (int line = 0; line < 3; ++line)
        painter.fillRect(0, H - 4 + line, W, 1, BlendColor(face, edge, 33 * (line + 1)));
    if (cell.leftLine)
        painter.fillRect(0, 2, 1, H - 7, BlendColor(scheme[C::clGridHeaderBorder], white, 90));
    if (cell.rightLine)
        painter.fillRect(W - 2, 2, 1, H - 7, scheme[C::clGridHeaderBorder]);
    painter.restore();
}

// The apex pixel sits at c - 1, and row i spans c - i - 1 to c + i - 1 because PixelLine leaves
// out its end, giving widths 1, 3, 5 and 7. Descending keeps the apex on top with the rows below
// it; Ascending moves the apex down four rows and stacks the rows above it.
void DrawSortMark(QPainter &painter, const QRect &rect, SortState state, const QColor &color)
{
    const int c = rect.x() + rect.width() / 2;
    int m = rect.y() + (rect.height() - 4) / 2;
    if (state == SortState::None)
        return;
    const int side = state == SortState::Ascending ? -1 : 1;
    if (state == SortState::Ascending)
        m += 4;
    painter.fillRect(c - 1, m, 1, 1, color);
    for (int i = 1; i <= 3; ++i)
        PixelLine(painter, {c - i - 1, m + side * i}, {c + i, m + side * i}, color);
}

// A sort shows only for a DataSetTableModel column in range. IndexFieldNames must equal the field
// name as a whole, case-insensitively, so a list naming several fields marks no column. Failing
// that, the dataset's named index must exist with fields equal to the field name, and its order
// picks the direction.
SortState GetSortState(const QHeaderView &header, int column)
{
    const auto *model = qobject_cast<const DataSetTableModel *>(header.model());
    if (!model || column < 0 || column >= model->columnCount())
        return SortState::None;
    const ClientDataSet &dataSet = model->dataSet();
    const QString field = model->column(column).fieldName;
    const QString indexFields = dataSet.IndexFieldNames();
    if (!indexFields.isEmpty() && field.compare(indexFields, Qt::CaseInsensitive) == 0)
        return SortState::Ascending;
    const ClientDataSet::IndexDef *index = dataSet.FindIndex(dataSet.IndexName());
    if (dataSet.IndexName().isEmpty() || !index
        || field.compare(index->fields, Qt::CaseInsensitive) != 0)
        return SortState::None;
    return index->order == ClientDataSet::IndexOrder::Descending ? SortState::Descending
                                                                 : SortState::Ascending;
}

void PaintHeaderSection(QPainter &painter, const QStyleOptionHeader &option, const QWidget *widget,
                        const XPColorScheme &scheme)
{
    const auto *header = qobject_cast<const QHeaderView *>(widget);
    if (option.orientation == Qt::Vertical && option.section >= 0) {
        const auto *view
                = header ? qobject_cast<const QTableView *>(header->parentWidget()) : nullptr;
        paintIndicatorCell(painter, option, view, scheme);
        return;
    }
    HeaderCell cell;
    cell.face = scheme[C::clGridHeaderFace];
    // A grid that selects whole rows marks no column as the current one.
    const auto *view
            = header ? qobject_cast<const QAbstractItemView *>(header->parentWidget()) : nullptr;
    cell.selected = (option.state & QStyle::State_On)
                    && !(view && view->selectionBehavior() == QAbstractItemView::SelectRows);
    cell.pressed = option.state & QStyle::State_Sunken;
    // Beginning and only-section cells get no left separator.
    cell.leftLine = option.position == QStyleOptionHeader::Middle
                    || option.position == QStyleOptionHeader::End;
    cell.alignment = option.textAlignment;
    cell.text = option.text;
    const SortState sort = header ? GetSortState(*header, option.section) : SortState::None;
    // A sort mark takes the glyph slot ahead of any section icon; an icon is drawn at 16 pixels.
    if (sort != SortState::None) {
        cell.glyph = sortMarkGlyph(sort, option.rect.height());
        // A right-aligned title takes its mark on its left.
        cell.glyphRight = !(option.textAlignment & Qt::AlignRight);
    } else if (!option.icon.isNull()) {
        cell.glyph = option.icon.pixmap(16);
    }
    cell.window = window(option);
    painter.save();
    painter.setPen(option.palette.color(QPalette::ButtonText));
    DrawHeaderCell(painter, option.rect, cell, scheme);
    painter.restore();
}

// Draws the stretch of the header with no section: no text or glyph, and a left line only when it
// follows the sections, to separate it from the last one.
void PaintHeaderEmptyArea(QPainter &painter, const QRect &rect, bool afterSections,
                          const XPColorScheme &scheme)
{
    HeaderCell cell;
    cell.face = scheme[C::clGridHeaderFace];
    cell.rightLine = false;
    cell.leftLine = afterSections;
    cell.alignment = Qt::AlignHCenter;
    DrawHeaderCell(painter, rect, cell, scheme);
}

} // namespace XP
