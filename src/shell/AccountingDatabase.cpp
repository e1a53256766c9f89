#include "AccountingDatabase.h"

#include "shell/DatabaseCredentials.h"

#include "platform/fs/WindowsPath.h"

#include <QDir>
#include <QRegularExpression>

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

QString AccountingDatabase::displayPath(const QString &databasePath)
{
    return isOnServer(databasePath) ? databasePath
                                    : QDir::toNativeSeparators(WindowsPath::toLocal(databasePath));
}

// "SRV:/dados/..." and "SRV/3051:/dados/..." name a server (the second on port 3051); "C:\..."
// is a drive letter, a one-letter prefix; "/dados/a:b" and "C:\a:b" are paths of this machine.
bool AccountingDatabase::isOnServer(const QString &databasePath)
{
    static const QRegularExpression server(
            QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[^/\\\\:\\[\\]]{2,})(/[A-Za-z0-9_-]+)?:"));
    return server.match(databasePath).hasMatch();
}
