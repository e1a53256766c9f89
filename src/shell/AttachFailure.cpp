#include "AttachFailure.h"

#include "shell/AccountingDatabase.h"

#include "platform/db/DatabaseError.h"

#include <QFileInfo>

AttachFailure::AttachFailure(const DatabaseError &error, const QString &database,
                             const QString &visibleFile)
    : m_cause(causeOf(error, database, visibleFile))
    , m_database(database)
    , m_reason(error.message().trimmed())
{ }

AttachFailure::Cause AttachFailure::causeOf(const DatabaseError &error, const QString &database,
                                            const QString &visibleFile)
{
    if (error.hasGdsCode(DatabaseError::LoginCode))
        return Cause::LoginRefused;
    if (error.hasGdsCode(DatabaseError::NetworkErrorCode))
        return Cause::ServerUnreachable;
    const QString file = AccountingDatabase::isOnServer(database) ? visibleFile : database;
    if (!file.isEmpty() && !QFileInfo::exists(file))
        return Cause::Missing;
    return Cause::NotOpened;
}

QString AttachFailure::text(const QString &what, const QString &missingText) const
{
    if (m_cause == Cause::Missing)
        return missingText;
    return QStringLiteral("Não foi possível abrir a ") + what + u' ' + m_database
           + QStringLiteral(" !!!") + u'\r' + causeText() + QStringLiteral("Motivo: ") + m_reason
           + u'\r' + QStringLiteral("O Sistema será finalizado.");
}

QString AttachFailure::causeText() const
{
    switch (m_cause) {
    case Cause::LoginRefused:
        return QStringLiteral("O servidor de banco de dados recusou o usuário ou a senha do "
                              "sistema.\r");
    case Cause::ServerUnreachable:
        return QStringLiteral("O servidor de banco de dados não respondeu: verifique se ele está "
                              "ligado e aceita conexões pela rede.\r");
    default:
        if (AccountingDatabase::isOnServer(m_database))
            return QStringLiteral("O servidor de banco de dados não conseguiu abrir o arquivo da "
                                  "base.\r");
        return QString();
    }
}
