#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QVariant>

#include <optional>

// Turns a field value into the text a report prints: numbers through their display format with
// the Brazilian separators, dates as dd/MM/yyyy, anything else as its text; null prints nothing.
// Exact numbers (a Decimal, an integer) are formatted from their digits, never through a double.
class DisplayFormat
{
public:
    static QString text(const QVariant &value, const QString &displayFormat);
    static bool isNumber(const QVariant &value);
    static QString number(double value, const QString &displayFormat);
    static QString number(const Decimal &value, const QString &displayFormat);

    // The value as an exact decimal when it is a Decimal or an integer; empty otherwise.
    static std::optional<Decimal> exactNumber(const QVariant &value);
    // The value as a double, for the spreadsheet cells and the sums of floating fields.
    static double toDouble(const QVariant &value);
    // The number as the format prints it, exact at the format's decimals; empty for a value that
    // is no number and for a format that is empty or prints no digits.
    static std::optional<Decimal> printedNumber(const QVariant &value,
                                                const QString &displayFormat);
};
