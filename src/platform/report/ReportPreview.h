#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/ReportSettings.h"
#include "platform/report/TextSearch.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolBar;
class PreviewPagesView;
class Report;

// The screen preview of a report: the report is laid out when the preview is made; the pages
// are shown one below the other at the settings' zoom, and the toolbar searches their texts,
// prints through the printer dialog, saves as PDF or spreadsheet and sends by e-mail.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    explicit ReportPreview(const Report &report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const PageModel &pageModel() const { return m_model; }
    int zoomPercent() const;
    void setZoomPercent(int percent);
    // Marks the next text containing the search text and scrolls to it; false when none.
    bool findNext(const QString &searched);
    std::optional<TextSearch::Hit> currentHit() const;
    // The page shown (counted from 0): the one last gone to, or the one in the middle of the
    // view after the user scrolled.
    qsizetype currentPage() const { return m_page; }

private:
    void setupUi();
    void addFileActions(QToolBar *toolBar);
    void addPageTools(QToolBar *toolBar);
    void addSearchTools(QToolBar *toolBar);
    void searchFromEdit();
    void goToPage(qsizetype page);
    void followScroll();
    void showPageNumber();
    QString fileBaseName() const;
    void print();
    void saveToFile();
    void saveAsPdf(const QString &fileName);
    void saveAsSpreadsheet(const QString &fileName);
    void openSpreadsheet(const QString &fileName);
    void sendByEmail();
    void showResult(bool ok, const QString &errorMessage);

    PageModel m_model;
    ReportSettings m_settings;
    PreviewPagesView *m_view = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QSpinBox *m_zoom = nullptr;
    QLabel *m_pageNumber = nullptr;
    qsizetype m_page = 0;
    // Set while the preview itself scrolls to a page, whose number it already knows.
    bool m_goingToPage = false;
    bool m_saving = false;
    QLineEdit *m_search = nullptr;
    QString m_searched;
    QList<TextSearch::Hit> m_hits;
    qsizetype m_hitIndex = -1;
};
