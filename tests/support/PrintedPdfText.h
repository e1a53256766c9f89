#pragma once

#include <QString>

struct PageModel;

// The text of a report's pages as a reader of its PDF gets it: the pages written to a PDF file
// and read back with pdftotext, every run of blanks and line breaks made one blank.
QString printedPdfText(const PageModel &pages);
