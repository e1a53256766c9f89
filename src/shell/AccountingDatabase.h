#pragma once

#include "platform/db/ConnectionParameters.h"

#include <QString>

// Connection parameters of the accounting product's databases: the configured account
// (DatabaseCredentials), role "RoleName", dialect 3. A database path as the resolver builds it
// is either "server:path", handed to the server as it stands, or a Windows path of this machine
// ("C:\VESKA_8\...\VESKA2019.FDB"), which is mapped to a local file.
class AccountingDatabase
{
public:
    static ConnectionParameters parameters(const QString &databasePath,
                                           const QString &characterSet = QString());
    static QString localPath(const QString &databasePath);
    // The database as messages name it: a path on a server as written, a file of this machine
    // as this machine writes it (its own separators).
    static QString displayPath(const QString &databasePath);
    static bool isOnServer(const QString &databasePath);
};
