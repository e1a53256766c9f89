#include "ReportFiles.h"

#include "RunInterruption.h"

#include "platform/report/PdfExporter.h"
#include "platform/report/XlsxExporter.h"

#include <cstdio>

ReportFiles::ReportFiles(const QString &folder, const RunInterruption &interruption)
    : m_folder(folder)
    , m_interruption(interruption)
{ }

bool ReportFiles::write(const PageModel &pages, const ReportSettings &settings, const QString &name)
{
    if (m_folder.isEmpty())
        return true;
    const QString base = m_folder + u'/' + name;
    return writeOne(name + QStringLiteral(".pdf"),
                    [&](QString *error) {
                        return PdfExporter::write(pages, settings, base + QStringLiteral(".pdf"),
                                                  error);
                    })
           && writeOne(name + QStringLiteral(".xlsx"), [&](QString *error) {
                  return XlsxExporter::write(pages, settings, base + QStringLiteral(".xlsx"),
                                             error);
              });
}

bool ReportFiles::writeOne(const QString &fileName, const std::function<bool(QString *)> &write)
{
    if (m_interruption.arrived())
        return false;
    QString error;
    if (!write(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    m_written.append(fileName);
    return true;
}
