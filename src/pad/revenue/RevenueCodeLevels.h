#pragma once

#include <QString>

// The levels of a revenue code of the mask 0000.00.0.0.00.00.00.00: level k of a code, for k 1
// to 10, is its first characters as many as the level has, followed by the mask's zeros; level
// 11 is the whole code. A line of a code counts for the chart row of each of its levels.
class RevenueCodeLevels
{
public:
    static constexpr int count = 11;

    // In SQL, the condition that a line of the code counts for the chart row of the alias: an
    // analytic row takes the lines of its own code only, whatever its level says, a synthetic
    // row those of every code under it at its level. A code whose level in the chart does not
    // match its place in the mask thus keeps its own line, and an analytic code never takes
    // the lines of the codes below it.
    static QString countsFor(const QString &code, const QString &chartAlias, int from = 1);
    // In SQL, the condition that the chart holds a line's own amounts on the code: as an
    // analytic code with a level from 1 to 11. The lines of any other code count nowhere,
    // neither on a line of their own nor in the totals (UnusableRevenueCodes names them).
    static QString isUsable(const QString &code);

private:
    // In SQL, the code's level of the chart row's own level (NIVEL of the chart alias): "CASE
    // WHEN A.NIVEL = 1 THEN SUBSTRING(code FROM 1 FOR 1) || '000.00.0.0.00.00.00.00' ... WHEN
    // A.NIVEL = 11 THEN code END", null for a row of another level. The code is read from its
    // character `from` on, past a leading character that is not part of it.
    static QString levelCodeOf(const QString &code, const QString &chartAlias, int from = 1);
};
