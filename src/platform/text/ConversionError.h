#pragma once

#include <QString>

#include <stdexcept>

// A text that does not convert to a number, date or time, or arguments that make no date, with
// the wording of the platform's conversion errors ("'abc' is not a valid integer value"). The
// global error handler shows these with its own advice, so they get their own type. The one
// definition for every layer: the dataset layer raises the same type.
class ConversionError final : public std::runtime_error
{
public:
    explicit ConversionError(const QString &message);
    QString message() const { return m_message; }

    static ConversionError invalidInteger(const QString &text);
    static ConversionError invalidFloat(const QString &text);
    static ConversionError invalidDate(const QString &text);
    static ConversionError invalidTime(const QString &text);
    static ConversionError invalidDateTime(const QString &text);
    static ConversionError invalidBoolean(const QString &text);

private:
    QString m_message;
};
