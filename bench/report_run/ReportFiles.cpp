#include "ReportFiles.h"

#include "platform/report/PdfExporter.h"
#include "platform/report/XlsxExporter.h"

#include <cstdio>

namespace ReportFiles {

bool write(const PageModel &pages, const ReportSettings &settings, const QString &base)
{
    QString error;
    if (PdfExporter::write(pages, settings, base + QStringLiteral(".pdf"), &error)
        && XlsxExporter::write(pages, settings, base + QStringLiteral(".xlsx"), &error))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
}

} // namespace ReportFiles
