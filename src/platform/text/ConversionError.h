#pragma once

#include <QString>

#include <stdexcept>

// A text that does not convert to a number or date, or arguments that make no date. The global
// error handler shows these with its own advice, so they get their own type.
class ConversionError final : public std::runtime_error
{
public:
    explicit ConversionError(const QString &message)
        : std::runtime_error(message.toStdString())
    { }

    QString message() const { return QString::fromStdString(what()); }
};
