#pragma once

#include "platform/report/LayoutBlock.h"
#include "platform/report/PageSetup.h"

#include <functional>

// Places blocks one below the other on pages: opens a page with the page header when a block
// does not fit, closes it with the page footer at its bottom, holds kept-together blocks back
// until their height is known, and fills page numbers and counts at the end.
class Paginator
{
public:
    using BandRenderer = std::function<LayoutBlock()>;

    explicit Paginator(const PageSetup &pageSetup);

    void setPageBands(const BandRenderer &header, const BandRenderer &footer, double footerMm);
    void place(const LayoutBlock &block);
    // Starts a new page unless nothing but the page header is on the current one.
    void breakPage();
    void beginKeepTogether();
    void endKeepTogether();
    QList<Page> finish();

private:
    struct PlacedVariable
    {
        qsizetype page;
        LayoutBlock::PageVariable variable;
    };

    void placeNow(const LayoutBlock &block);
    void openPage();
    void closePage();
    void copyBlock(const LayoutBlock &block, double topMm);
    double bodyBottomMm() const;
    void resolvePageVariables();

    PageSetup m_setup;
    BandRenderer m_header;
    BandRenderer m_footer;
    double m_footerMm = 0;
    QList<Page> m_pages;
    bool m_pageOpen = false;
    bool m_pageHasBody = false;
    double m_cursorMm = 0;
    int m_keepDepth = 0;
    QList<LayoutBlock> m_heldBack;
    QList<PlacedVariable> m_variables;
};
