#pragma once

#include <QString>

// Day and month names of the Brazilian regional settings for the calendar; the process locale
// is never consulted.
namespace CalendarNames {

// dayOfWeek: 1 = Monday ... 7 = Sunday, as QDate::dayOfWeek().
QString shortDayName(int dayOfWeek);
QString longMonthName(int month);

} // namespace CalendarNames
