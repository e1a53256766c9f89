#include "platform/db/DatabaseError.h"

#include <algorithm>
#include <array>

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

bool DatabaseError::isConnectionLost() const
{
    static constexpr std::array<qint64, 6> lostCodes {
            NetworkErrorCode, // the network request could not be completed
            335544726, // error reading data from the connection
            335544727, // error writing data to the connection
            335544741, // connection lost to the database
            335544648, // the connection was lost
            335544856, // the connection was shut down
    };
    return std::any_of(lostCodes.begin(), lostCodes.end(),
                       [this](qint64 code) { return hasGdsCode(code); });
}
