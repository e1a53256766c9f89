#pragma once

#include <QString>

struct PageModel;
struct ReportSettings;

namespace ReportFiles {

// Writes the laid-out report as base.pdf and base.xlsx. A file that cannot be written is named
// on the error output with the reason, the older file under its name is kept, and false is
// returned for the run's exit status.
bool write(const PageModel &pages, const ReportSettings &settings, const QString &base);

} // namespace ReportFiles
