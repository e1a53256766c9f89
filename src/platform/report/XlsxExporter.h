#pragma once

#include "platform/report/PageModel.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct ReportSettings;

// Writes the texts of the pages to an .xlsx sheet in reading order: texts that share a line go
// to one row, each to its column (SheetColumns), a wrapped text whole in the cell of its first
// line; numbers are written as numbers. Lines,
// boxes, strips and pictures are left out. A file that cannot be written is left as it was, and
// the message names it and the reason.
class XlsxExporter
{
public:
    static bool write(const PageModel &model, const ReportSettings &settings,
                      const QString &fileName, QString *errorMessage);

private:
    static std::optional<QByteArray> build(const PageModel &model, const ReportSettings &settings,
                                           QString *reason);
    static QString buildFailure(int libraryError);
};
