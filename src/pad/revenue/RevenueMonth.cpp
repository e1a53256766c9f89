/*
 * Holds the month suffixes; suffix reads index month − 1, so it takes months 1 to 12.
 */
#include "RevenueMonth.h"

namespace {
const char *const suffixes[RevenueMonth::months]
        = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
} // namespace

QString RevenueMonth::suffix(int month)
{
    return QString::fromLatin1(suffixes[month - 1]);
}
