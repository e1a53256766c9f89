#pragma once

#include <QString>

#include <array>

// The twelve-month window of the line tables: column MES12 is the reference month and each
// column to its left the month before. A month-label row holds in each column the month
// without leading zero followed by its four-digit year (March 2020 is 32020).
namespace LineTableMonths {

// Labels of MES1 to MES12 (index 0 to 11) for a reference month (1 to 12) of a year.
std::array<qint64, 12> labels(int referenceMonth, int year);

// "MES1" to "MES12".
QString column(int number);

} // namespace LineTableMonths
