#pragma once

#include <QString>

// The budget unit of an entity's revenue lines (RECDIS.TIPO_TCE): organ and unit, two digits
// each, as the revenue files write it. The first 99 entities get organs 01 to 99 of unit 01, the
// next 99 the same organs of unit 02, and so on: every code keeps its four digits, and each of
// the first 99 x 99 entities has a unit of its own (past them the units repeat).
namespace SampleBudgetUnit {

constexpr int codesPerPart = 99;

constexpr int organOf(int empresa)
{
    return 1 + (empresa - 1) % codesPerPart;
}

constexpr int unitOf(int empresa)
{
    return 1 + (empresa - 1) / codesPerPart % codesPerPart;
}

inline QString codeOf(int empresa)
{
    return QStringLiteral("%1%2")
            .arg(organOf(empresa), 2, 10, QLatin1Char('0'))
            .arg(unitOf(empresa), 2, 10, QLatin1Char('0'));
}

} // namespace SampleBudgetUnit
