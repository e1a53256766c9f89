#pragma once

#include "platform/report/PageModel.h"

#include <QList>

// The spreadsheet columns of a laid-out report. A figure stands in the column of the edge it
// is aligned to (its right edge, as a rule); a heading joins the column of the figures whose box
// ends where its own box ends (or starts where its own starts), however it is aligned, so that a
// heading and the figures under it share a column. Any other text stands in the column of its
// aligned edge (left, right or centre). A text that reaches over two or more other columns (a
// title across the page, a caption across a table) makes no column of its own: it goes to the
// first column it covers.
class SheetColumns
{
public:
    explicit SheetColumns(const PageModel &model);

    // The column of the text, 0 for the first.
    int columnOf(const PageText &text) const;

private:
    // The box of a figure and the edge it is aligned to.
    struct Figure
    {
        double left;
        double right;
        double edge;
    };

    void addFigure(const Figure &figure);
    static double alignedEdge(const PageText &text);
    // The edge the text's column is known by.
    double edgeOf(const PageText &text) const;
    // Whether the text's box holds the edges of two or more texts besides its own.
    bool spans(const PageText &text) const;
    // The index in edges of the edge within the tolerance of x, or -1.
    static qsizetype edgeAt(const QList<double> &edges, double x);
    // The distinct edges, sorted; edges closer than the tolerance count as one.
    static QList<double> distinct(QList<double> edges);

    QList<Figure> m_figures;
    // The edges of every text.
    QList<double> m_edges;
    // The edges of the texts that make columns.
    QList<double> m_columns;
};
