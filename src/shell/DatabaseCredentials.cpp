#include "DatabaseCredentials.h"

namespace {

QString environmentOr(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

} // namespace

QString DatabaseCredentials::user()
{
    return environmentOr("ZOBRIA_DB_USER", QStringLiteral("MXQVESKA8"));
}

QString DatabaseCredentials::password()
{
    return environmentOr("ZOBRIA_DB_PASSWORD", QStringLiteral("qzmt"));
}
