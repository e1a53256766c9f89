#pragma once

#include "platform/report/PageModel.h"

#include <QString>

struct ReportSettings;

// Writes the pages to a PDF file: PDF/A-1b (fonts embedded) when the settings ask for it, with
// the settings' author in the document's metadata.
class PdfExporter
{
public:
    static bool write(const PageModel &model, const ReportSettings &settings,
                      const QString &fileName, QString *errorMessage);
};
