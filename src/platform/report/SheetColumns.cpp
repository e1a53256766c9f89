#include "platform/report/SheetColumns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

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
            if (!text.text.trimmed().isEmpty() && !text.continuesAbove)
                texts.append(&text);
        }
    }
    addFigures(texts);
    addSidedBoxes(texts);
    QList<double> columns;
    for (const PageText *text : std::as_const(texts)) {
        if (!spans(*text) && !sidedEdgeUnder(*text))
            columns.append(alignedEdge(*text));
    }
    m_columns = distinct(columns);
}

void SheetColumns::addFigures(const QList<const PageText *> &texts)
{
    QList<double> edges;
    for (const PageText *text : texts) {
        if (text->number)
            edges.append(alignedEdge(*text));
    }
    m_figureEdges = distinct(edges);
    m_figureLefts = QList<double>(m_figureEdges.size(), std::numeric_limits<double>::max());
    for (const PageText *text : texts) {
        const qsizetype at = text->number ? edgeAt(m_figureEdges, alignedEdge(*text)) : -1;
        if (at >= 0)
            m_figureLefts[at] = std::min(m_figureLefts.at(at), text->rectMm.left());
    }
}

void SheetColumns::addSidedBoxes(const QList<const PageText *> &texts)
{
    std::set<std::pair<qint64, qint64>> seen;
    for (const PageText *text : texts) {
        if (text->number || (text->alignment & Qt::AlignHCenter) || spans(*text))
            continue;
        const double edge = alignedEdge(*text);
        const double centre = text->rectMm.center().x();
        // Tenths of a millimetre: the same column's boxes differ by less.
        if (seen.insert({qRound64(edge * 10), qRound64(centre * 10)}).second)
            m_sidedBoxes.append({edge, centre});
    }
}

std::optional<double> SheetColumns::sidedEdgeUnder(const PageText &text) const
{
    if (text.number || !(text.alignment & Qt::AlignHCenter))
        return std::nullopt;
    const double centre = text.rectMm.center().x();
    for (const auto &[edge, boxCentre] : m_sidedBoxes) {
        if (near(boxCentre, centre) && edge >= text.rectMm.left() - toleranceMm
            && edge <= text.rectMm.right() + toleranceMm)
            return edge;
    }
    return std::nullopt;
}

int SheetColumns::columnOf(const PageText &text) const
{
    if (const std::optional<double> sided = sidedEdgeUnder(text); sided && !spans(text)) {
        const qsizetype under = edgeAt(m_columns, *sided);
        if (under >= 0)
            return int(under);
    }
    if (!spans(text)) {
        const qsizetype own = edgeAt(m_columns, alignedEdge(text));
        if (own >= 0)
            return int(own);
    }
    const QList<double> figures = figureEdgesIn(text);
    if (figures.size() == 1 && centredOverFigures(text, figures.constFirst())) {
        const qsizetype over = edgeAt(m_columns, figures.constFirst());
        if (over >= 0)
            return int(over);
    }
    return firstCovered(text);
}

// The first column whose edge lies in the text's box. The edge of a figure column on the box's
// left side is where the figures of the column before end: it is not covered.
int SheetColumns::firstCovered(const PageText &text) const
{
    const double left = text.rectMm.left();
    for (qsizetype at = 0; at < m_columns.size(); ++at) {
        const double edge = m_columns.at(at);
        const bool figureEndsAtLeft
                = edgeAt(m_figureEdges, edge) >= 0 && edge <= left + toleranceMm;
        if (edge >= left - toleranceMm && !figureEndsAtLeft)
            return int(at);
    }
    return int(std::max<qsizetype>(m_columns.size() - 1, 0));
}

bool SheetColumns::centredOverFigures(const PageText &text, double figureEdge) const
{
    const double centre = text.rectMm.center().x();
    const qsizetype at = edgeAt(m_figureEdges, figureEdge);
    return at >= 0 && centre >= m_figureLefts.at(at) - toleranceMm
           && centre <= figureEdge + toleranceMm;
}

QList<double> SheetColumns::figureEdgesIn(const PageText &text) const
{
    QList<double> inside;
    for (const double edge : m_figureEdges) {
        if (edge > text.rectMm.left() + toleranceMm && edge < text.rectMm.right() + toleranceMm)
            inside.append(edge);
    }
    return inside;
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
    const QList<double> inside = figureEdgesIn(text);
    return std::any_of(inside.cbegin(), inside.cend(),
                       [own](double edge) { return !near(edge, own); });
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
