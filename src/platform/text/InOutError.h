#pragma once

#include <QString>

#include <stdexcept>

// A file that cannot be opened, read or written where the caller has no way to go on.
class InOutError final : public std::runtime_error
{
public:
    explicit InOutError(const QString &message)
        : std::runtime_error(message.toStdString())
    { }

    QString message() const { return QString::fromStdString(what()); }
};
