#include "StatementCancellation.h"

#include "platform/db/Connection.h"

void StatementCancellation::cancelOn(std::vector<Connection *> connections)
{
    const std::lock_guard lock(m_mutex);
    m_connections = std::move(connections);
}

void StatementCancellation::forget()
{
    const std::lock_guard lock(m_mutex);
    m_connections.clear();
}

void StatementCancellation::cancelAll()
{
    const std::lock_guard lock(m_mutex);
    for (Connection *connection : m_connections)
        connection->cancelOperation();
}

void StatementCancellation::abandonAll()
{
    const std::lock_guard lock(m_mutex);
    for (Connection *connection : m_connections)
        connection->abandon();
}
