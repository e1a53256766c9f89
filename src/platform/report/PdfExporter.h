#pragma once

#include "platform/report/PageModel.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct ReportSettings;

// Writes the pages to a PDF file: PDF/A-1b (fonts embedded) when the settings ask for it, with
// the settings' author in the document's metadata. A file that cannot be written is left as
// it was, and the message names it and the reason.
class PdfExporter
{
public:
    static bool write(const PageModel &model, const ReportSettings &settings,
                      const QString &fileName, QString *errorMessage);

private:
    static std::optional<QByteArray> render(const PageModel &model, const ReportSettings &settings);
};
