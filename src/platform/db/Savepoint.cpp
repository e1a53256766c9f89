#include "platform/db/Savepoint.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDebug>

#include <exception>

Savepoint::Savepoint(Connection &connection, const QString &name)
    : m_connection(connection)
    , m_name(name)
{
    if (!m_connection.inTransaction())
        return;
    run(QStringLiteral("SAVEPOINT ") + m_name);
    m_set = true;
}

Savepoint::~Savepoint() noexcept
{
    if (!m_set || !m_connection.inTransaction())
        return;
    try {
        run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    } catch (const std::exception &error) {
        qWarning() << "Rollback to savepoint" << m_name << "failed:" << error.what();
    }
}

void Savepoint::release()
{
    if (!m_set)
        return;
    m_set = false;
    run(QStringLiteral("RELEASE SAVEPOINT ") + m_name + QStringLiteral(" ONLY"));
}

void Savepoint::run(const QString &statement)
{
    Query(m_connection, statement).execute();
}
