#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/ReportSettings.h"
#include "platform/report/TextSearch.h"

#include <QDialog>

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

private:
    void setupUi();
    void addFileActions(QToolBar *toolBar);
    void addSearchTools(QToolBar *toolBar);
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
    QLineEdit *m_search = nullptr;
    QString m_searched;
    QList<TextSearch::Hit> m_hits;
    qsizetype m_hitIndex = -1;
};
