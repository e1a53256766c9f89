#include "platform/db/ValueText.h"

#include "platform/text/FormatSettings.h"

namespace {

const QString timeFormat = QStringLiteral("HH:mm:ss");

} // namespace

namespace ValueText {

QString decimal(const Decimal &value)
{
    return value.toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

QString floating(double value)
{
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString date(const QDate &value)
{
    return value.toString(FormatSettings::brazilian().shortDateFormat);
}

QString time(const QTime &value)
{
    return value.toString(timeFormat);
}

QString dateTime(const QDateTime &value)
{
    if (value.time() == QTime(0, 0))
        return date(value.date());
    return date(value.date()) + QLatin1Char(' ') + time(value.time());
}

QString boolean(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace ValueText
