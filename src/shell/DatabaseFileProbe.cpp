#include "DatabaseFileProbe.h"

#include "shell/AccountingDatabase.h"
#include "shell/AccountingYearCheck.h"
#include "shell/DamagedDatabaseMessage.h"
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

DatabaseFileProbe DatabaseFileProbe::probe(const QString &NomeArquivo, const QString &CodigoLocal,
                                           const AccountingYearCheck *yearCheck)
{
    const QString path = RetornaCaminho(databaseFolderCode(CodigoLocal)) + NomeArquivo;
    return open(
            path,
            [&NomeArquivo, &CodigoLocal](const QString &database) {
                return isMissing(database, NomeArquivo, CodigoLocal);
            },
            yearCheck);
}

DatabaseFileProbe DatabaseFileProbe::probePath(const QString &databasePath)
{
    return open(databasePath, [](const QString &database) {
        return !AccountingDatabase::isOnServer(database) && !QFileInfo::exists(database);
    });
}

DatabaseFileProbe DatabaseFileProbe::missing(const QString &database)
{
    return DatabaseFileProbe(Outcome::Missing, database);
}

DatabaseFileProbe
DatabaseFileProbe::open(const QString &databasePath,
                        const std::function<bool(const QString &database)> &isMissing,
                        const AccountingYearCheck *yearCheck)
{
    Connection probe(AccountingDatabase::parameters(databasePath));
    const QString database = probe.parameters().database;
    try {
        probe.open();
        const QString refusal = yearCheck ? yearCheck->refusal(probe) : QString();
        probe.close();
        if (!refusal.isEmpty())
            return DatabaseFileProbe(Outcome::OtherYear, database, refusal);
        return DatabaseFileProbe(Outcome::Opened, database);
    } catch (const DatabaseError &error) {
        probe.close();
        const Cause cause = causeOf(error, database);
        if ((cause == Cause::Other || cause == Cause::NoPermission) && isMissing(database))
            return DatabaseFileProbe(Outcome::Missing, database);
        return DatabaseFileProbe(Outcome::NotOpened, database, error.message().trimmed(),
                                 cause == Cause::InUse, cause);
    }
}

// The engine's codes first; for a file of this machine what the file system says of it, since
// the engine reports a folder, a file it may not open and a missing one alike as an I/O error.
DatabaseFileProbe::Cause DatabaseFileProbe::causeOf(const DatabaseError &error,
                                                    const QString &database)
{
    if (error.hasGdsCode(DatabaseError::LoginCode))
        return Cause::LoginRefused;
    // The link that breaks while the database opens is the network's fault, not the file's.
    if (error.isConnectionLost() || error.hasGdsCode(DatabaseError::ConnectionRejectedCode))
        return Cause::ServerUnreachable;
    if (error.hasGdsCode(DatabaseError::AlreadyOpenedCode)
        || error.hasGdsCode(DatabaseError::InstanceConflictCode))
        return Cause::InUse;
    if (error.hasGdsCode(DatabaseError::BadDatabaseFormatCode))
        return Cause::NotADatabase;
    switch (DamagedDatabaseMessage::kindOf(error)) {
    case DamagedDatabaseMessage::Kind::DamagedPages:
        return Cause::DamagedPages;
    case DamagedDatabaseMessage::Kind::OtherVersion:
        return Cause::OtherVersion;
    case DamagedDatabaseMessage::Kind::IncompleteFile:
    case DamagedDatabaseMessage::Kind::None:
        break;
    }
    if (AccountingDatabase::isOnServer(database))
        return Cause::Other;
    const QFileInfo file(database);
    if (file.isDir())
        return Cause::Folder;
    if (file.exists() && (!file.isReadable() || !file.isWritable()))
        return Cause::NoPermission;
    // A file it may read and write and still fails to read: cut short or no database at all.
    if (file.isFile() && error.hasGdsCode(DatabaseError::IoErrorCode))
        return Cause::NotADatabase;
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
