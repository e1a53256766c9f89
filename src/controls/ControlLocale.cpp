#include "controls/ControlLocale.h"

#include <QLocale>

namespace ControlLocale {

namespace {

QLocale brazil()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

} // namespace

QChar dateSeparator()
{
    return QLatin1Char('/');
}

QChar decimalSeparator()
{
    return QLatin1Char(',');
}

QChar thousandSeparator()
{
    return QLatin1Char('.');
}

QString shortDayName(int dayOfWeek)
{
    return brazil().dayName(dayOfWeek, QLocale::ShortFormat);
}

QString longMonthName(int month)
{
    return brazil().standaloneMonthName(month, QLocale::LongFormat);
}

} // namespace ControlLocale
