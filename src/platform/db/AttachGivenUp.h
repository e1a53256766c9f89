#pragma once

#include <QString>

#include <stdexcept>

// The attach to a database server was given up on this side (Connection::abandon() while the
// server had not answered yet): nothing was read or written. Not a DatabaseError, so that no
// handler of the engine's errors takes it for a database that does not open.
class AttachGivenUp final : public std::runtime_error
{
public:
    // database as the connection names it ("host/port:path").
    explicit AttachGivenUp(const QString &database);

    const QString &database() const { return m_database; }

private:
    QString m_database;
};
