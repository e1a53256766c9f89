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
    QList<double> figureEdges;
    for (const Page &page : model.pages) {
        for (const PageText &text : page.texts) {
            if (text.text.trimmed().isEmpty() || text.continuesAbove)
                continue;
            texts.append(&text);
            if (text.number)
                figureEdges.append(alignedEdge(text));
        }
    }
    m_figureEdges = distinct(figureEdges);
    QList<double> columns;
    for (const PageText *text : std::as_const(texts)) {
        if (!spans(*text))
            columns.append(alignedEdge(*text));
    }
    m_columns = distinct(columns);
}

int SheetColumns::columnOf(const PageText &text) const
{
    if (!spans(text)) {
        const qsizetype own = edgeAt(m_columns, alignedEdge(text));
        if (own >= 0)
            return int(own);
    }
    const auto covered = std::lower_bound(m_columns.cbegin(), m_columns.cend(),
                                          text.rectMm.left() - toleranceMm);
    const qsizetype last = std::max<qsizetype>(m_columns.size() - 1, 0);
    return int(std::min(covered - m_columns.cbegin(), last));
}

double SheetColumns::alignedEdge(const PageText &text)
{
    if (text.alignment & Qt::AlignRight)
        return text.rectMm.right();
    if (text.alignment & Qt::AlignHCenter)
        return text.rectMm.center().x();
    return text.rectMm.left();
}

bool SheetColumns::spans(const PageText &text) const
{
    if (text.number)
        return false;
    const double own = alignedEdge(text);
    return std::any_of(m_figureEdges.cbegin(), m_figureEdges.cend(), [&](double edge) {
        return edge > text.rectMm.left() + toleranceMm && edge < text.rectMm.right() + toleranceMm
               && !near(edge, own);
    });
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
