#include "platform/report/PreviewPagesView.h"

#include "platform/report/PagePainter.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double gapPixels = 12;

} // namespace

PreviewPagesView::PreviewPagesView(const PageModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
    resize(sizeHint());
}

void PreviewPagesView::setZoomPercent(int percent)
{
    m_zoomPercent = percent;
    resize(sizeHint());
    update();
}

void PreviewPagesView::setHighlight(const std::optional<TextSearch::Hit> &hit)
{
    m_highlight = hit;
    update();
}

QRect PreviewPagesView::textRect(const TextSearch::Hit &hit) const
{
    const QRectF &rectMm = m_model.pages.at(hit.page).texts.at(hit.textIndex).rectMm;
    const double scale = pixelsPerMm();
    return QRectF(pageRect(hit.page).topLeft() + rectMm.topLeft() * scale, rectMm.size() * scale)
            .toAlignedRect();
}

int PreviewPagesView::pageStart(qsizetype page) const
{
    return qRound(pageRect(page).top() - gapPixels);
}

qsizetype PreviewPagesView::pageAt(int y) const
{
    const double pageSlot = m_model.pageSizeMm.height() * pixelsPerMm() + gapPixels;
    const auto page = qsizetype(std::max(0.0, (y - gapPixels / 2) / pageSlot));
    return std::min(page, std::max<qsizetype>(0, m_model.pages.size() - 1));
}

QSize PreviewPagesView::sizeHint() const
{
    const QSizeF page = m_model.pageSizeMm * pixelsPerMm();
    const qsizetype count = m_model.pages.size();
    return QSizeF(page.width() + 2 * gapPixels, count * (page.height() + gapPixels) + gapPixels)
            .toSize();
}

void PreviewPagesView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    for (qsizetype page = 0; page < m_model.pages.size(); ++page) {
        const QRectF rect = pageRect(page);
        if (!rect.intersects(event->rect()))
            continue;
        painter.fillRect(rect, Qt::white);
        painter.save();
        painter.translate(rect.topLeft());
        PagePainter::paint(painter, m_model.pages.at(page), pixelsPerMm());
        painter.restore();
    }
    if (m_highlight)
        painter.fillRect(textRect(*m_highlight), QColor(255, 200, 0, 110));
}

double PreviewPagesView::pixelsPerMm() const
{
    return logicalDpiX() / 25.4 * m_zoomPercent / 100.0;
}

QRectF PreviewPagesView::pageRect(qsizetype page) const
{
    const QSizeF size = m_model.pageSizeMm * pixelsPerMm();
    return QRectF(QPointF(gapPixels, gapPixels + page * (size.height() + gapPixels)), size);
}
