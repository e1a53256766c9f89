#include "platform/db/DatabaseError.h"

#include <algorithm>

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
