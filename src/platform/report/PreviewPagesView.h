#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/TextSearch.h"

#include <QWidget>

#include <optional>

// The pages of a report one below the other at a zoom, with the current search hit marked.
class PreviewPagesView : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewPagesView(const PageModel &model, QWidget *parent = nullptr);

    void setZoomPercent(int percent);
    int zoomPercent() const { return m_zoomPercent; }
    void setHighlight(const std::optional<TextSearch::Hit> &hit);
    // Where a text of a page lies in this widget.
    QRect textRect(const TextSearch::Hit &hit) const;
    // The height at which a page starts, the gap above it included (0 for the first page).
    int pageStart(qsizetype page) const;
    // The page drawn at a height of this widget (the last one below the pages).
    qsizetype pageAt(int y) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double pixelsPerMm() const;
    QRectF pageRect(qsizetype page) const;

    const PageModel &m_model;
    int m_zoomPercent = 100;
    std::optional<TextSearch::Hit> m_highlight;
};
