#pragma once

#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

// An error reported by the database server or the client library. Keeps the server's message
// text as Firebird formats it (one line per status entry, continuation lines start with "-"),
// because the error translator searches it for markers such as "Table unknown" or "deadlock";
// callers that need to know the kind of failure test the GDS codes instead.
class DatabaseError final : public std::runtime_error
{
public:
    // GDS codes that callers test for.
    static constexpr qint64 DeadlockCode = 335544336;
    static constexpr qint64 LockConflictCode = 335544345;
    static constexpr qint64 LockTimeoutCode = 335544510;
    static constexpr qint64 UpdateConflictCode = 335544451;
    static constexpr qint64 ForeignKeyCode = 335544466;
    static constexpr qint64 UniqueKeyViolationCode = 335544665;
    // A CREATE, ALTER, DROP or GRANT failed; the codes after it say why.
    static constexpr qint64 MetadataUpdateFailedCode = 335544351;
    static constexpr qint64 NetworkErrorCode = 335544721;
    // The server broke off the connection's opening ("connection rejected by remote interface").
    static constexpr qint64 ConnectionRejectedCode = 335544421;
    // The connection was closed while a statement used it ("connection shutdown").
    static constexpr qint64 ConnectionShutdownCode = 335544856;
    // Connection::cancelOperation() ended the statement.
    static constexpr qint64 CancelledCode = 335544794;
    // The server refused the user name and password.
    static constexpr qint64 LoginCode = 335544472;
    // The database file is held by an engine instance that runs with other settings.
    static constexpr qint64 AlreadyOpenedCode = 335545107;
    static constexpr qint64 InstanceConflictCode = 335544984;
    // The file is no database of this engine, or shorter than a database's first page.
    static constexpr qint64 BadDatabaseFormatCode = 335544323;
    static constexpr qint64 IoErrorCode = 335544344;
    // The engine's internal consistency check failed on a damaged database ("bugcheck"): the
    // attachment refuses every later call, its rollback and detach included.
    static constexpr qint64 BugcheckCode = 335544333;
    // The account lacks a right on a table, view or procedure ("no permission for SELECT access
    // to TABLE X").
    static constexpr qint64 NoPermissionCode = 335544352;

    // Gives the user's reading of an error met on a database, the text that goes before the
    // server's (its own line breaks included); empty when the error needs none. The program
    // installs one, so that every message of the error, wherever it is shown or written, says it
    // first.
    using Explainer = std::function<QString(const DatabaseError &error, const QString &database)>;
    static void setExplainer(Explainer explainer);

    explicit DatabaseError(const QString &message, int sqlCode = 0,
                           std::vector<qint64> gdsCodes = {});
    // A statement's result has no column of the name.
    static DatabaseError fieldNotFound(QStringView name);

    QString message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    // The first GDS code of the status vector, 0 when there is none.
    qint64 gdsCode() const;
    const std::vector<qint64> &gdsCodes() const { return m_gdsCodes; }
    bool hasGdsCode(qint64 code) const;
    // The connection to the database is gone (the server ended or the network failed): nothing
    // more can be read or written through it.
    bool isConnectionLost() const;
    // The attachment is given up after a consistency check (BugcheckCode): its rollback fails
    // as a consequence of the error already reported, and is not told again.
    bool isAfterBugcheck() const { return hasGdsCode(BugcheckCode); }

    // This error as met on the database (a path as the connection was given it): with the
    // explainer's text first, once; as it is when there is nothing to add.
    DatabaseError explainedOn(const QString &database) const;

    // The error is a statement or lock wait that Connection::cancelOperation() ended.
    static bool isCancellation(const std::exception &error);

private:
    QString m_message;
    int m_sqlCode;
    std::vector<qint64> m_gdsCodes;
    bool m_explained = false;
};
