#pragma once

#include "export/ExportErrorLog.h"

#include <QString>

// The error log of a LicitaCon run: the shared log with the procurement export's widths, saved
// empty by the check before every run.
class LicitaconErrorLog
{
public:
    static constexpr ExportErrorLog::Widths widths {500, 1024, 2048};

    static QString startFileName() { return QStringLiteral("LOG_ERROS_KROVAL.XML"); }

    // Defines and empties the log and saves it to startFileName() in folder (ending with "/").
    static void recreate(ClientDataSet &log, const QString &folder)
    {
        ExportErrorLog::recreate(log, widths, folder + startFileName());
    }
};
