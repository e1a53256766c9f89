#pragma once

#include <QString>

// The type test of a row of the revenue files, before its amounts are looked at: a synthetic
// row ("S") may get a line, an analytic row ("A") only when it has a resource, any other row
// never. A resource without a digit other than zero (null read as "0000", or empty) is none.
class RevenueRowType
{
public:
    static bool mayHaveLine(const QString &tipo, const QString &resource);
};
