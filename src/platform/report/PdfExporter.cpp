#include "platform/report/PdfExporter.h"

#include "platform/report/GlyphRunPainter.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportSettings.h"
#include "platform/text/AnsiTextWriter.h"
#include "platform/text/FileWriteError.h"

#include <QBuffer>
#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr int resolutionDpi = 1200;

// The metadata Qt writes for PDF/A-1b, plus the author (dc:creator), which this Qt version
// cannot set otherwise. Title, tool, producer and dates repeat those of the document's Info.
QByteArray xmpMetadata(const QPdfWriter &writer, const QString &author)
{
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    const QString xmp = QStringLiteral(
            "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
            "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
            "    <rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" rdf:about=\"\">\n"
            "      <dc:title><rdf:Alt><rdf:li "
            "xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
            "      <dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
            "    </rdf:Description>\n"
            "    <rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" rdf:about=\"\""
            " xmp:CreatorTool=\"%3\" xmp:CreateDate=\"%4\" xmp:ModifyDate=\"%4\"/>\n"
            "    <rdf:Description xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" rdf:about=\"\""
            " pdf:Producer=\"Qt %5\"/>\n"
            "    <rdf:Description xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" rdf:about=\"\""
            " pdfaid:part=\"1\" pdfaid:conformance=\"B\"/>\n"
            "  </rdf:RDF>\n"
            "</x:xmpmeta>\n"
            "<?xpacket end='w'?>\n");
    return xmp
            .arg(writer.title().toHtmlEscaped(), author.toHtmlEscaped(),
                 writer.creator().toHtmlEscaped(), now, QString::fromLatin1(qVersion()))
            .toUtf8();
}

// The writer compresses every finished page through two buffers of 16 MiB that it allocates and
// frees again. Past the allocator's default thresholds each pair was mapped, zero-filled by the
// system and unmapped (or the heap grown and trimmed) once per page, which cost more than the
// page itself. These are the limits the C library's allocator adapts itself up to: the buffers
// then stay in the heap from page to page. What the document kept is given back at its end.
void keepPageBuffersInHeap()
{
#ifdef __GLIBC__
    static const bool tuned = [] {
        constexpr int mmapThresholdBytes = 32 << 20;
        constexpr int trimThresholdBytes = 64 << 20;
        return mallopt(M_MMAP_THRESHOLD, mmapThresholdBytes) == 1
               && mallopt(M_TRIM_THRESHOLD, trimThresholdBytes) == 1;
    }();
    Q_UNUSED(tuned);
#endif
}

void releaseKeptHeap()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void setUpWriter(QPdfWriter &writer, const PageModel &model, const ReportSettings &settings)
{
    writer.setResolution(resolutionDpi);
    writer.setTitle(model.title);
    if (settings.pdfA) {
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setDocumentXmpMetadata(xmpMetadata(writer, settings.pdfAuthor));
    }
    writer.setPageLayout(QPageLayout(QPageSize(model.pageSizeMm, QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF()));
}

} // namespace

// The document is made in memory and put in place only once it is complete, so that a full
// disk never leaves a cut PDF under its name nor destroys an older one.
bool PdfExporter::write(const PageModel &model, const ReportSettings &settings,
                        const QString &fileName, QString *errorMessage)
{
    QString reason = QStringLiteral("o documento não pôde ser montado");
    const std::optional<QByteArray> document = render(model, settings);
    if (document && AnsiTextWriter::writeWhole(fileName, *document, &reason))
        return true;
    if (errorMessage)
        *errorMessage = fileWriteError(fileName, reason).message();
    return false;
}

std::optional<QByteArray> PdfExporter::render(const PageModel &model,
                                              const ReportSettings &settings)
{
    keepPageBuffersInHeap();
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    setUpWriter(writer, model, settings);
    QPainter painter;
    if (!painter.begin(&writer))
        return std::nullopt;
    const double pixelsPerMm = resolutionDpi / 25.4;
    GlyphRunPainter glyphRuns;
    for (qsizetype i = 0; i < model.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        PagePainter::paint(painter, model.pages.at(i), pixelsPerMm, &glyphRuns);
    }
    const bool ended = painter.end();
    releaseKeptHeap();
    if (!ended)
        return std::nullopt;
    buffer.close();
    return document;
}
