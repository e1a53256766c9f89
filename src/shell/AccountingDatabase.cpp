#include "AccountingDatabase.h"

#include "shell/DatabaseCredentials.h"

#include "platform/fs/WindowsPath.h"

ConnectionParameters AccountingDatabase::parameters(const QString &databasePath,
                                                    const QString &characterSet)
{
    ConnectionParameters parameters;
    parameters.database = localPath(databasePath);
    parameters.user = DatabaseCredentials::user();
    parameters.password = DatabaseCredentials::password();
    parameters.role = QStringLiteral("RoleName");
    parameters.characterSet = characterSet;
    parameters.dialect = 3;
    return parameters;
}

QString AccountingDatabase::localPath(const QString &databasePath)
{
    return isOnServer(databasePath) ? databasePath : WindowsPath::toLocal(databasePath);
}

// "SRV:/dados/..." names a server; "C:\..." is a drive letter, a one-letter prefix.
bool AccountingDatabase::isOnServer(const QString &databasePath)
{
    const qsizetype colon = databasePath.indexOf(u':');
    return colon > 1 && !databasePath.left(colon).contains(u'\\')
           && !databasePath.left(colon).contains(u'/');
}
