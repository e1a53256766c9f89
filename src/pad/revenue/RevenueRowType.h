#pragma once

#include <QString>

// The type test of a row of the revenue files, before its amounts are looked at: a synthetic
// row ("S") may get a line, an analytic row ("A") only when it has a resource, any other row
// never. A resource without a digit other than zero ("0000", or empty) is none: the layout has
// no line for a revenue line without resource, nor for a revenue line of a deduction code of the
// chart ("9"), whose place the deduction tree takes. These are the rows the files leave out by
// rule; the statements that total what the files must carry take the same rule from here. A
// null resource is no rule's case but an empty value: its line is reported (NullRevenueAmounts).
class RevenueRowType
{
public:
    static bool mayHaveLine(const QString &tipo, const QString &resource);

    // In SQL, the condition that a revenue line of the code and resource (expressions) is left
    // out by rule: a code of the deductions, or a resource that is not null and has no digit
    // other than zero. A null code or resource is not left out by rule.
    static QString leftOutByRule(const QString &code, const QString &resource);
};
