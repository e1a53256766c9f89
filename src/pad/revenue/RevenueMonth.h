#pragma once

#include <QString>

// The months and bimesters of the revenue statements: a monthly column is named by a stem and
// the month's abbreviation (PREV_INICIAL_JAN), a bimester column by a stem and its number.
class RevenueMonth
{
public:
    static constexpr int months = 12;
    static constexpr int bimesters = 6;

    // "JAN" to "DEZ" for the months 1 to 12.
    static QString suffix(int month);
    // 1 for January and February, up to 6 for November and December.
    static int bimesterOf(int month) { return (month + 1) / 2; }
};
