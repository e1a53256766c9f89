#pragma once

#include <QString>

// The reference of a revenue deduction in the revenue files ("peculiar characteristic"), taken
// from the first characters of the deduction's reference code for an analytic row: 91 gives
// 101, 92 102, 93 103, 95 105, 96 106, 98 108 and 991 109; any other reference and every
// synthetic row give 000.
class DeductionReference
{
public:
    // The reference as an SQL CASE over the chart row's type and the deduction's reference.
    static QString sqlCase(const QString &tipo, const QString &reference);
};
