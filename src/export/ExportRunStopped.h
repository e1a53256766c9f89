#pragma once

#include <stdexcept>

// The silent abort of an export run: raised after a file when the user asked to stop; the run
// controller turns it into its cancellation message and nothing else shows it.
class ExportRunStopped final : public std::runtime_error
{
public:
    // What the stop left of the run's connection: the connection is given up when the server
    // answered not even the cancellation of the statement the run waited on.
    enum class Connection { Kept, GivenUp };

    explicit ExportRunStopped(Connection connection = Connection::Kept)
        : std::runtime_error("Operation aborted")
        , m_connection(connection)
    { }

    bool connectionGivenUp() const { return m_connection == Connection::GivenUp; }

private:
    Connection m_connection;
};
