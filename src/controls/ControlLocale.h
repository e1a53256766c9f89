#pragma once

#include <QChar>
#include <QString>

// The Brazilian regional settings the controls format and read with: separators, day and month
// names. The process locale is never consulted.
namespace ControlLocale {

QChar dateSeparator();
QChar decimalSeparator();
QChar thousandSeparator();
// dayOfWeek: 1 = Monday ... 7 = Sunday, as QDate::dayOfWeek().
QString shortDayName(int dayOfWeek);
QString longMonthName(int month);

} // namespace ControlLocale
