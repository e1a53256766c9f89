#pragma once

#include "platform/report/PageModel.h"

#include <QString>

struct ReportSettings;

// Sends a report by e-mail: writes it as PDF to a file and hands that file to the desktop's
// mail client as an attachment (xdg-email). Fails with a message when no mail client is set up.
class ReportMailer
{
public:
    static bool send(const PageModel &model, const ReportSettings &settings,
                     const QString &pdfFileName, QString *errorMessage);
    static bool hasMailClient();
};
