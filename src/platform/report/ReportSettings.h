#pragma once

#include <QString>

// How a report is previewed and exported (the preview always shows the pages one below the
// other). The defaults are the engine's; ImprimeRelatorio applies the house settings.
struct ReportSettings
{
    enum class NoDataBehaviour { NoPages, BlankReport };

    int zoomPercent = 100;
    bool textSearchEnabled = false;
    QString defaultFileDevice = QStringLiteral("PDF");
    QString pdfAuthor;
    bool pdfA = false;
    QString spreadsheetAuthor;
    bool openSpreadsheetAfterExport = false;
    NoDataBehaviour noDataBehaviour = NoDataBehaviour::NoPages;
    bool emailEnabled = false;
};
