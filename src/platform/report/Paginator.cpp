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

void Paginator::place(const LayoutBlock &block)
{
    if (block.isEmpty())
        return;
    if (m_keepDepth > 0)
        m_heldBack.append(block);
    else
        placeNow(block);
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
    double heightMm = 0;
    for (const LayoutBlock &block : std::as_const(m_heldBack))
        heightMm += block.heightMm;
    if (!m_pageOpen)
        openPage();
    if (m_cursorMm + heightMm > bodyBottomMm())
        breakPage();
    const QList<LayoutBlock> held = std::exchange(m_heldBack, {});
    for (const LayoutBlock &block : held)
        placeNow(block);
}

QList<Page> Paginator::finish()
{
    // Blocks still held back by an unbalanced keep-together are placed as one batch.
    m_keepDepth = 1;
    endKeepTogether();
    if (!m_pageOpen)
        openPage();
    closePage();
    resolvePageVariables();
    return m_pages;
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
