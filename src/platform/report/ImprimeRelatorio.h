#pragma once

#include "platform/report/ReportSettings.h"

class Report;

// The print settings every report of the system shares: continuous preview at 100 % with text
// search, PDF/A as the default file device, the spreadsheet opened after it is written, a blank
// report when there is no data, e-mail enabled.
ReportSettings houseReportSettings();

// Prints a report with the house settings: shows its preview and returns when the preview is
// closed; the user prints, saves or mails from there. The report's data must be open. While the
// preview is up, the main pipeline's data controls are stopped when it has records.
void ImprimeRelatorio(Report &Relatorio);
