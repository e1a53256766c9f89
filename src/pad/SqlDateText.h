#pragma once

#include <QString>

// The SQL text of a date column as the error log shows a date, dd/mm/yyyy; null for a null date.
inline QString sqlDateText(const QString &column)
{
    return QStringLiteral("LPAD(EXTRACT(DAY FROM %1), 2, '0') || '/' || "
                          "LPAD(EXTRACT(MONTH FROM %1), 2, '0') || '/' || EXTRACT(YEAR FROM %1)")
            .arg(column);
}
