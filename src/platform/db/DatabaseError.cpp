#include "platform/db/DatabaseError.h"

#include <algorithm>

DatabaseError::DatabaseError(const QString &message, int sqlCode, std::vector<qint64> gdsCodes)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_sqlCode(sqlCode)
    , m_gdsCodes(std::move(gdsCodes))
{ }

DatabaseError DatabaseError::fieldNotFound(QStringView name)
{
    return DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

qint64 DatabaseError::gdsCode() const
{
    return m_gdsCodes.empty() ? 0 : m_gdsCodes.front();
}

bool DatabaseError::hasGdsCode(qint64 code) const
{
    return std::find(m_gdsCodes.begin(), m_gdsCodes.end(), code) != m_gdsCodes.end();
}

bool DatabaseError::isCancellation(const std::exception &error)
{
    const auto *databaseError = dynamic_cast<const DatabaseError *>(&error);
    return databaseError && databaseError->hasGdsCode(CancelledCode);
}
