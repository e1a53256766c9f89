#include "platform/db/DatabaseError.h"

#include <algorithm>
#include <array>

namespace {

DatabaseError::Explainer &installedExplainer()
{
    static DatabaseError::Explainer explainer;
    return explainer;
}

} // namespace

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

void DatabaseError::setExplainer(Explainer explainer)
{
    installedExplainer() = std::move(explainer);
}

DatabaseError DatabaseError::explainedOn(const QString &database) const
{
    const Explainer &explainer = installedExplainer();
    if (m_explained || !explainer)
        return *this;
    const QString explanation = explainer(*this, database);
    if (explanation.isEmpty())
        return *this;
    DatabaseError explained(explanation + m_message, m_sqlCode, m_gdsCodes);
    explained.m_explained = true;
    return explained;
}

bool DatabaseError::isConnectionLost() const
{
    static constexpr std::array<qint64, 6> lostCodes {
            NetworkErrorCode, // the network request could not be completed
            335544726, // error reading data from the connection
            335544727, // error writing data to the connection
            335544741, // connection lost to the database
            335544648, // the connection was lost
            ConnectionShutdownCode,
    };
    return std::any_of(lostCodes.begin(), lostCodes.end(),
                       [this](qint64 code) { return hasGdsCode(code); });
}

bool DatabaseError::isCancellation(const std::exception &error)
{
    const auto *databaseError = dynamic_cast<const DatabaseError *>(&error);
    return databaseError && databaseError->hasGdsCode(CancelledCode);
}
