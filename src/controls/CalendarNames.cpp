#include "controls/CalendarNames.h"

#include <QLocale>

namespace CalendarNames {

namespace {

QLocale brazil()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

} // namespace

QString shortDayName(int dayOfWeek)
{
    return brazil().dayName(dayOfWeek, QLocale::ShortFormat);
}

QString longMonthName(int month)
{
    return brazil().standaloneMonthName(month, QLocale::LongFormat);
}

} // namespace CalendarNames
