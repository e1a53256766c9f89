#pragma once

#include <QString>
#include <QVariant>

// Turns a field value into the text a report prints: numbers through their display format with
// the Brazilian separators, dates as dd/MM/yyyy, anything else as its text; null prints nothing.
class DisplayFormat
{
public:
    static QString text(const QVariant &value, const QString &displayFormat);
    static bool isNumber(const QVariant &value);
    static QString number(double value, const QString &displayFormat);
};
