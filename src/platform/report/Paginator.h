#pragma once

#include "platform/report/LayoutBlock.h"
#include "platform/report/PageSetup.h"

#include <functional>

// Places blocks one below the other on pages: opens a page with the page header when a block
// does not fit, closes it with the page footer at its bottom, holds kept-together blocks back
// until their height is known, holds a heading back until the block under it comes so that the
// two start on one page, and fills page numbers and counts at the end.
class Paginator
{
public:
    using BandRenderer = std::function<LayoutBlock()>;

    explicit Paginator(const PageSetup &pageSetup);

    void setPageBands(const BandRenderer &header, const BandRenderer &footer, double footerMm);
    // A block kept with the next (a heading) never ends a page: it goes to the page of the
    // next block that is not itself kept with the next.
    void place(const LayoutBlock &block, bool keepWithNext = false);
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

    struct Queued
    {
        LayoutBlock block;
        bool keepWithNext;
    };

    // Places the queued blocks up to the last one not kept with the next; with together they
    // go to one page when they fit on one.
    void placeQueued(bool together);
    // Starts a new page when blocks [from, to) do not fit on this one; whether they fit now.
    bool fitsOnOnePage(const QList<Queued> &blocks, qsizetype from, qsizetype to);
    void placeRange(const QList<Queued> &blocks, qsizetype from, qsizetype to);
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
    // Blocks held back: kept together until the keep ends, or kept with the next until it
    // comes.
    QList<Queued> m_queued;
    QList<PlacedVariable> m_variables;
};
