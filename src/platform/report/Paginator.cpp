#include "platform/report/Paginator.h"

Paginator::Paginator(const PageSetup &pageSetup)
    : m_setup(pageSetup)
{ }

void Paginator::setPageBands(const BandRenderer &header, const BandRenderer &footer,
                             double footerMm)
{
    m_header = header;
    m_footer = footer;
    m_footerMm = footerMm;
}

void Paginator::place(const LayoutBlock &block, bool keepWithNext)
{
    if (block.isEmpty())
        return;
    m_queued.append({block, keepWithNext});
    if (m_keepDepth == 0)
        placeQueued(false);
}

void Paginator::breakPage()
{
    if (m_pageOpen && m_pageHasBody) {
        closePage();
        openPage();
    }
}

void Paginator::beginKeepTogether()
{
    ++m_keepDepth;
}

void Paginator::endKeepTogether()
{
    if (m_keepDepth == 0 || --m_keepDepth > 0)
        return;
    placeQueued(true);
}

QList<Page> Paginator::finish()
{
    // Blocks still held back by an unbalanced keep-together, or a heading with nothing under
    // it, are placed as one batch.
    m_keepDepth = 0;
    for (Queued &queued : m_queued)
        queued.keepWithNext = false;
    placeQueued(true);
    if (!m_pageOpen)
        openPage();
    closePage();
    resolvePageVariables();
    return m_pages;
}

// Blocks kept together that do not fit on one page are placed as the others are: each heading
// kept with the block under it.
void Paginator::placeQueued(bool together)
{
    qsizetype end = m_queued.size();
    while (end > 0 && m_queued.at(end - 1).keepWithNext)
        --end;
    if (end == 0)
        return;
    const QList<Queued> blocks = m_queued.first(end);
    m_queued.remove(0, end);
    if (together && fitsOnOnePage(blocks, 0, end)) {
        placeRange(blocks, 0, end);
        return;
    }
    qsizetype from = 0;
    for (qsizetype at = 0; at < end; ++at) {
        if (!blocks.at(at).keepWithNext) {
            fitsOnOnePage(blocks, from, at + 1);
            placeRange(blocks, from, at + 1);
            from = at + 1;
        }
    }
}

bool Paginator::fitsOnOnePage(const QList<Queued> &blocks, qsizetype from, qsizetype to)
{
    double heightMm = 0;
    for (qsizetype at = from; at < to; ++at)
        heightMm += blocks.at(at).block.heightMm;
    if (!m_pageOpen)
        openPage();
    if (m_cursorMm + heightMm > bodyBottomMm())
        breakPage();
    return m_cursorMm + heightMm <= bodyBottomMm();
}

void Paginator::placeRange(const QList<Queued> &blocks, qsizetype from, qsizetype to)
{
    for (qsizetype at = from; at < to; ++at)
        placeNow(blocks.at(at).block);
}

void Paginator::placeNow(const LayoutBlock &block)
{
    if (!m_pageOpen)
        openPage();
    if (m_pageHasBody && m_cursorMm + block.heightMm > bodyBottomMm()) {
        closePage();
        openPage();
    }
    copyBlock(block, m_cursorMm);
    m_cursorMm += block.heightMm;
    m_pageHasBody = true;
}

void Paginator::openPage()
{
    m_pages.append(Page());
    m_pageOpen = true;
    m_pageHasBody = false;
    m_cursorMm = m_setup.marginsMm.top();
    if (m_header) {
        const LayoutBlock header = m_header();
        copyBlock(header, m_cursorMm);
        m_cursorMm += header.heightMm;
    }
}

void Paginator::closePage()
{
    if (m_footer)
        copyBlock(m_footer(), bodyBottomMm());
    m_pageOpen = false;
}

void Paginator::copyBlock(const LayoutBlock &block, double topMm)
{
    const QPointF offset(m_setup.marginsMm.left(), topMm);
    const qsizetype firstText = m_pages.last().append(block.content, offset);
    for (LayoutBlock::PageVariable variable : block.pageVariables) {
        variable.textIndex += firstText;
        m_variables.append({m_pages.size() - 1, variable});
    }
}

double Paginator::bodyBottomMm() const
{
    return m_setup.sizeMm().height() - m_setup.marginsMm.bottom() - m_footerMm;
}

void Paginator::resolvePageVariables()
{
    const QString count = QString::number(m_pages.size());
    for (const PlacedVariable &placed : std::as_const(m_variables)) {
        const QString number = QString::number(placed.page + 1);
        QString &text = m_pages[placed.page].texts[placed.variable.textIndex].text;
        switch (placed.variable.kind) {
        case SystemVariable::PageNumber:
            text = number;
            break;
        case SystemVariable::PageCount:
            text = count;
            break;
        case SystemVariable::PageNumberOfCount:
            text = placed.variable.pattern.arg(number, count);
            break;
        case SystemVariable::PrintDate:
            break;
        }
    }
}
