#pragma once

#include <QString>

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
    // The error is a statement or lock wait that Connection::cancelOperation() ended.
    static bool isCancellation(const std::exception &error);

private:
    QString m_message;
    int m_sqlCode;
    std::vector<qint64> m_gdsCodes;
};
