/*
 * Turns a report's pages into text as a PDF reader gets it, and checks that words come in a given
 * order within that text.
 */
#include "PrintedPdfText.h"
#include "ToolOutput.h"

#include "googletest.h"

#include "TestEnvironment.h"

#include "platform/report/PdfExporter.h"
#include "platform/report/ReportSettings.h"

#include <QProcess>
#include <QStringList>

QString printedPdfText(const PageModel &pages)
{
    const QString pdf = TestEnvironment::newFolder() + QStringLiteral("/printed.pdf");
    QString error;
    EXPECT_TRUE(PdfExporter::write(pages, ReportSettings(), pdf, &error)) << error.toStdString();
    // With "-" as its output file, pdftotext writes the text to its standard output.
    return runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
}

bool printedInOrder(const QString &printed, const QString &text)
{
    const QStringList words = printed.split(u' ', Qt::SkipEmptyParts);
    qsizetype at = 0;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // Each search starts just past the previous match: in "a x b", the text "a b" is found in
        // order, but "b a" is not.
        at = words.indexOf(word, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}
