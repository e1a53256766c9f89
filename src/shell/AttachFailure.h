#pragma once

#include <QString>

class DatabaseError;

// Why a database of the accounting product did not open, told from the engine's error: the
// database is not there, the server refused the program's account, the server did not answer,
// or the database is there and did not open (a file the server may not read, a damaged file).
class AttachFailure
{
public:
    enum class Cause { Missing, LoginRefused, ServerUnreachable, NotOpened };

    // `database` as the connection named it: "host:path" or a file of this machine. A database
    // on a server is missing when `visibleFile`, the file as this machine sees the server's
    // folder, is not there; the engine's reason does not tell it, as the server words it in its
    // own language. Without that file, a database on a server that does not open is NotOpened.
    AttachFailure(const DatabaseError &error, const QString &database,
                  const QString &visibleFile = QString());

    Cause cause() const { return m_cause; }
    // The message that ends the program: missingText for a database that is not there;
    // otherwise that `what` ("Base de Dados do sistema") could not be opened, the database, the
    // cause and the engine's own message, which never holds the account's password.
    QString text(const QString &what, const QString &missingText) const;

private:
    static Cause causeOf(const DatabaseError &error, const QString &database,
                         const QString &visibleFile);
    QString causeText() const;

    Cause m_cause;
    QString m_database;
    QString m_reason;
};
