#pragma once

#include <QString>

#include <stdexcept>

// A text that does not read as the number, date or time a field expects, with the wording of
// the platform's conversion errors ("'abc' is not a valid integer value"), which the global
// handler reports as "Data ou Número Inválido.".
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
