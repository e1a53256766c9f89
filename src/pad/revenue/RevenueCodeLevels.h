#pragma once

#include <QString>

// The levels of a revenue code of the mask 0000.00.0.0.00.00.00.00: level k of a code, for k 1
// to 10, is its first characters as many as the level has, followed by the mask's zeros; level
// 11 is the whole code. A line of a code counts for the chart row of each of its levels.
class RevenueCodeLevels
{
public:
    static constexpr int count = 11;

    // In SQL, the code's level of the chart row's own level (NIVEL of the chart alias): "CASE
    // WHEN A.NIVEL = 1 THEN SUBSTRING(code FROM 1 FOR 1) || '000.00.0.0.00.00.00.00' ... WHEN
    // A.NIVEL = 11 THEN code END", null for a row of another level. The code is read from its
    // character `from` on, past a leading character that is not part of it.
    static QString levelCodeOf(const QString &code, const QString &chartAlias, int from = 1);
};
