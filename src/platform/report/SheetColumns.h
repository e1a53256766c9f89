#pragma once

#include "platform/report/PageModel.h"

#include <QList>

// The spreadsheet columns of a laid-out report. A text stands in the column of the edge it is
// aligned to (left, right or centre): figures are right-aligned, and so is a heading that ends
// where they end. A text whose box reaches over the edge of a figure column other than its own
// (a title across the page, a caption across a table, a heading aligned otherwise than its
// figures) makes no column of its own: it goes to the first column its box covers, so that a
// heading stands over its figures however it is aligned.
class SheetColumns
{
public:
    explicit SheetColumns(const PageModel &model);

    // The column of the text, 0 for the first.
    int columnOf(const PageText &text) const;

private:
    static double alignedEdge(const PageText &text);
    // Whether the text is no figure and its box holds the edge of a figure column other than
    // its own edge.
    bool spans(const PageText &text) const;
    // The index in edges of the edge within the tolerance of x, or -1.
    static qsizetype edgeAt(const QList<double> &edges, double x);
    // The distinct edges, sorted; edges closer than the tolerance count as one.
    static QList<double> distinct(QList<double> edges);

    // The edges of the figure columns.
    QList<double> m_figureEdges;
    // The edges of the texts that make columns.
    QList<double> m_columns;
};
