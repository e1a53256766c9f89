/*
 * Formats the size and other columns of a finished file's status row.
 */
#include "ExportFileStatus.h"

#include "platform/fs/WindowsPath.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/FormatSettings.h"

#include <QFileInfo>

QString ExportFileStatus::sizeTextOf(qint64 bytes)
{
    const FormatSettings &settings = FormatSettings::brazilian();
    QString text = FloatFormat::fixed(double(bytes) / 1024.0, 2, settings);
    // Trailing zeros and then a bare separator are dropped: 1536 bytes gives "1,50" and then "1,5
    // Kb", while 2048 gives "2 Kb".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(settings.decimalSeparator))
        text.chop(1);
    return text + QStringLiteral(" Kb");
}

ExportFileStatus ExportFileStatus::of(const QString &path, int lines, const QDate &date)
{
    const QFileInfo file(WindowsPath::toLocal(path));
    const QString size = file.exists() ? sizeTextOf(file.size()) : QStringLiteral("1 Kb");
    return {lines, date, size, path};
}
