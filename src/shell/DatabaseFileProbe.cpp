#include "DatabaseFileProbe.h"

#include "shell/AccountingDatabase.h"
#include "shell/RetornaCaminho.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/fs/WindowsPath.h"

#include <QFileInfo>

namespace {

QString databaseFolderCode(const QString &CodigoLocal)
{
    QString codigo = CodigoLocal;
    const qsizetype firstD = codigo.indexOf(u'D');
    if (firstD >= 0)
        codigo[firstD] = u'B';
    return codigo;
}

} // namespace

DatabaseFileProbe::DatabaseFileProbe(Outcome outcome, const QString &database,
                                     const QString &reason, bool inUse, Cause cause)
    : m_outcome(outcome)
    , m_cause(cause)
    , m_database(database)
    , m_reason(reason)
    , m_inUse(inUse)
{ }

DatabaseFileProbe DatabaseFileProbe::probe(const QString &NomeArquivo, const QString &CodigoLocal)
{
    const QString path = RetornaCaminho(databaseFolderCode(CodigoLocal)) + NomeArquivo;
    Connection probe(AccountingDatabase::parameters(path));
    const QString database = probe.parameters().database;
    try {
        probe.open();
        probe.close();
        return DatabaseFileProbe(Outcome::Opened, database);
    } catch (const DatabaseError &error) {
        probe.close();
        const Cause cause = causeOf(error);
        if (cause == Cause::Other && isMissing(database, NomeArquivo, CodigoLocal))
            return DatabaseFileProbe(Outcome::Missing, database);
        const bool inUse = error.hasGdsCode(DatabaseError::AlreadyOpenedCode)
                           || error.hasGdsCode(DatabaseError::InstanceConflictCode);
        return DatabaseFileProbe(Outcome::NotOpened, database, error.message().trimmed(), inUse,
                                 cause);
    }
}

DatabaseFileProbe::Cause DatabaseFileProbe::causeOf(const DatabaseError &error)
{
    if (error.hasGdsCode(DatabaseError::LoginCode))
        return Cause::LoginRefused;
    if (error.hasGdsCode(DatabaseError::NetworkErrorCode))
        return Cause::ServerUnreachable;
    return Cause::Other;
}

bool DatabaseFileProbe::isMissing(const QString &database, const QString &NomeArquivo,
                                  const QString &CodigoLocal)
{
    if (!AccountingDatabase::isOnServer(database))
        return !QFileInfo::exists(database);
    if (!CodigoLocal.startsWith(u'D', Qt::CaseInsensitive))
        return false;
    return !QFileInfo::exists(WindowsPath::toLocal(RetornaCaminho(CodigoLocal) + NomeArquivo));
}
