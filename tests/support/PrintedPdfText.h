#pragma once

#include <QString>

struct PageModel;

// The text of a report's pages as a reader of its PDF gets it: the pages written to a PDF file
// and read back with pdftotext, every run of blanks and line breaks made one blank.
QString printedPdfText(const PageModel &pages);

// True when the words of text appear in the printed text in their order, whatever other words
// the reading order puts between them (a neighbouring column's lines).
bool printedInOrder(const QString &printed, const QString &text);
