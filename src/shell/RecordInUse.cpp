#include "RecordInUse.h"

#include "platform/db/HeldRowRetry.h"

namespace {

const QString CR = QStringLiteral("\r");

} // namespace

QString RecordInUse::text()
{
    return QStringLiteral("Acesso ao registro foi negado.") + CR + CR
           + QStringLiteral("O mesmo esta em uso por outro usuário.") + CR + CR
           + QStringLiteral("Verifique, ou tente mais tarde.");
}

DatabaseError RecordInUse::error(const DatabaseError &engineError, const QString &record)
{
    QString message = text();
    if (!record.isEmpty())
        message += CR + CR + QStringLiteral("Registro: ") + record;
    return DatabaseError(message, engineError.sqlCode(), engineError.gdsCodes());
}

bool RecordInUse::isTold(const DatabaseError &error)
{
    return HeldRowRetry::rowHeld(error) && tells(error.message());
}

bool RecordInUse::tells(const QString &message)
{
    return message.contains(text());
}
