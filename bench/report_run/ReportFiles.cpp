/*
 * Tracks the report files a headless run plans and writes. plan lists name.pdf and name.xlsx for
 * each report, write produces both through the exporters, and notWritten compares the two lists by
 * name. With no folder nothing is planned or written, so filesLeft stays false.
 */
#include "ReportFiles.h"

#include "RunInterruption.h"

#include "platform/report/PdfExporter.h"
#include "platform/report/XlsxExporter.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

ReportFiles::ReportFiles(const QString &folder, const RunInterruption &interruption)
    : m_folder(folder)
    , m_interruption(interruption)
{ }

void ReportFiles::plan(const QStringList &names)
{
    if (m_folder.isEmpty())
        return;
    for (const QString &name : names)
        m_toWrite << name + QStringLiteral(".pdf") << name + QStringLiteral(".xlsx");
}

bool ReportFiles::filesLeft() const
{
    return !notWritten().isEmpty();
}

QStringList ReportFiles::notWritten() const
{
    QStringList left;
    // Keeps the planned order; a name planned twice is listed twice.
    std::copy_if(m_toWrite.cbegin(), m_toWrite.cend(), std::back_inserter(left),
                 [this](const QString &name) { return !m_written.contains(name); });
    return left;
}

bool ReportFiles::write(const PageModel &pages, const ReportSettings &settings, const QString &name)
{
    if (m_folder.isEmpty())
        return true;
    const QString base = m_folder + u'/' + name;
    // Both results are taken before they are combined, so the spreadsheet is tried even when the
    // PDF fails.
    const bool pdf = writeOne(name + QStringLiteral(".pdf"), [&](QString *error) {
        return PdfExporter::write(pages, settings, base + QStringLiteral(".pdf"), error);
    });
    const bool spreadsheet = writeOne(name + QStringLiteral(".xlsx"), [&](QString *error) {
        return XlsxExporter::write(pages, settings, base + QStringLiteral(".xlsx"), error);
    });
    return pdf && spreadsheet;
}

bool ReportFiles::writeOne(const QString &fileName, const std::function<bool(QString *)> &write)
{
    // Checked before each file, so a signal during the PDF keeps the spreadsheet from being begun.
    if (m_interruption.arrived())
        return false;
    QString error;
    if (!write(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    // Recorded only after the exporter reports success.
    m_written.append(fileName);
    return true;
}
