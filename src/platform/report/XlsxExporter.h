#pragma once

#include "platform/report/PageModel.h"

#include <QString>

struct ReportSettings;

// Writes the texts of the pages to an .xlsx sheet in reading order: texts that share a line go
// to one row, each to the column of its left edge; numbers are written as numbers. Lines,
// boxes, strips and pictures are left out.
class XlsxExporter
{
public:
    static bool write(const PageModel &model, const ReportSettings &settings,
                      const QString &fileName, QString *errorMessage);
};
