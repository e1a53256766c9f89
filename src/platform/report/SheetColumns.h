#pragma once

#include "platform/report/PageModel.h"

#include <QList>

#include <optional>
#include <utility>

// The spreadsheet columns of a laid-out report. A text stands in the column of the edge it is
// aligned to (left, right or centre): figures are right-aligned, and so is a heading that ends
// where they end. A text whose box reaches over the edge of a figure column other than its own
// (a title across the page, a caption across a table, a heading aligned otherwise than its
// figures) makes no column of its own: a box that holds the edge of one figure column only and
// is centred over those figures (a heading centred over its figures) goes to that column, any
// other to the first column its box covers, so that a heading stands over its figures however
// it is aligned. Likewise a centred text over a column of texts aligned to one side, whose boxes
// share its centre (a heading centred over its column's descriptions), goes to their column.
class SheetColumns
{
public:
    explicit SheetColumns(const PageModel &model);

    // The column of the text, 0 for the first.
    int columnOf(const PageText &text) const;

private:
    void addFigures(const QList<const PageText *> &texts);
    void addSidedBoxes(const QList<const PageText *> &texts);
    // The edge of the column of texts aligned to one side that a centred text stands over.
    std::optional<double> sidedEdgeUnder(const PageText &text) const;
    static double alignedEdge(const PageText &text);
    // Whether the text is no figure and its box holds the edge of a figure column other than
    // its own edge.
    bool spans(const PageText &text) const;
    // The edges of the figure columns that lie in the text's box.
    QList<double> figureEdgesIn(const PageText &text) const;
    int firstCovered(const PageText &text) const;
    // Whether the text's centre lies over the widest figure of the column of the edge.
    bool centredOverFigures(const PageText &text, double figureEdge) const;
    // The index in edges of the edge within the tolerance of x, or -1.
    static qsizetype edgeAt(const QList<double> &edges, double x);
    // The distinct edges, sorted; edges closer than the tolerance count as one.
    static QList<double> distinct(QList<double> edges);

    // The edges of the figure columns, and the left side of the widest figure of each.
    QList<double> m_figureEdges;
    QList<double> m_figureLefts;
    // The aligned edge and the box's centre of the texts aligned to one side, each pair once.
    QList<std::pair<double, double>> m_sidedBoxes;
    // The edges of the texts that make columns.
    QList<double> m_columns;
};
