#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>

// An A4 sheet, portrait or landscape, with margins in millimetres.
struct PageSetup
{
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm = QMarginsF(6.35, 6.35, 6.35, 6.35);

    QSizeF sizeMm() const
    {
        const QSizeF portrait(210, 297);
        return orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
    }
    double printableHeightMm() const
    {
        return sizeMm().height() - marginsMm.top() - marginsMm.bottom();
    }
};
