#include "platform/report/SheetColumns.h"

#include <algorithm>
#include <cmath>

namespace {

// Edges closer than this are one column.
constexpr double toleranceMm = 1.0;

bool near(double a, double b)
{
    return std::abs(a - b) < toleranceMm;
}

} // namespace

SheetColumns::SheetColumns(const PageModel &model)
{
    QList<const PageText *> texts;
    for (const Page &page : model.pages) {
        for (const PageText &text : page.texts) {
            if (text.text.trimmed().isEmpty() || text.continuesAbove)
                continue;
            texts.append(&text);
            if (text.number)
                addFigure({text.rectMm.left(), text.rectMm.right(), alignedEdge(text)});
        }
    }
    QList<double> edges;
    for (const PageText *text : std::as_const(texts))
        edges.append(edgeOf(*text));
    m_edges = distinct(edges);
    QList<double> columns;
    for (const PageText *text : std::as_const(texts)) {
        if (!spans(*text))
            columns.append(edgeOf(*text));
    }
    m_columns = distinct(columns);
}

int SheetColumns::columnOf(const PageText &text) const
{
    if (!spans(text)) {
        const qsizetype own = edgeAt(m_columns, edgeOf(text));
        if (own >= 0)
            return int(own);
    }
    const auto covered = std::lower_bound(m_columns.cbegin(), m_columns.cend(),
                                          text.rectMm.left() - toleranceMm);
    const qsizetype last = std::max<qsizetype>(m_columns.size() - 1, 0);
    return int(std::min(covered - m_columns.cbegin(), last));
}

// A report repeats a handful of figure boxes on every line: each is kept once.
void SheetColumns::addFigure(const Figure &figure)
{
    const bool known = std::any_of(m_figures.cbegin(), m_figures.cend(), [&](const Figure &kept) {
        return near(kept.left, figure.left) && near(kept.right, figure.right)
               && near(kept.edge, figure.edge);
    });
    if (!known)
        m_figures.append(figure);
}

double SheetColumns::alignedEdge(const PageText &text)
{
    if (text.alignment & Qt::AlignRight)
        return text.rectMm.right();
    if (text.alignment & Qt::AlignHCenter)
        return text.rectMm.center().x();
    return text.rectMm.left();
}

double SheetColumns::edgeOf(const PageText &text) const
{
    if (text.number)
        return alignedEdge(text);
    const double left = text.rectMm.left();
    const double right = text.rectMm.right();
    const auto endsWith = [right](const Figure &figure) {
        return near(figure.right, right);
    };
    const auto startsWith = [left](const Figure &figure) {
        return near(figure.left, left);
    };
    auto figure = std::find_if(m_figures.cbegin(), m_figures.cend(), endsWith);
    if (figure == m_figures.cend())
        figure = std::find_if(m_figures.cbegin(), m_figures.cend(), startsWith);
    return figure == m_figures.cend() ? alignedEdge(text) : figure->edge;
}

bool SheetColumns::spans(const PageText &text) const
{
    const double own = alignedEdge(text);
    int others = 0;
    for (const double edge : m_edges) {
        const bool inside = edge > text.rectMm.left() + toleranceMm
                            && edge < text.rectMm.right() - toleranceMm;
        if (inside && !near(edge, own))
            ++others;
    }
    return others >= 2;
}

qsizetype SheetColumns::edgeAt(const QList<double> &edges, double x)
{
    const auto next = std::lower_bound(edges.cbegin(), edges.cend(), x - toleranceMm);
    if (next != edges.cend() && near(*next, x))
        return next - edges.cbegin();
    return -1;
}

QList<double> SheetColumns::distinct(QList<double> edges)
{
    std::sort(edges.begin(), edges.end());
    QList<double> kept;
    for (const double edge : std::as_const(edges)) {
        if (kept.isEmpty() || edge - kept.last() >= toleranceMm)
            kept.append(edge);
    }
    return kept;
}
