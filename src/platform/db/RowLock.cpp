#include "platform/db/RowLock.h"

#include "platform/db/AttachmentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionPrivate.h"
#include "platform/db/DatabaseError.h"
#include "platform/text/Windows1252.h"

#include <QDebug>

#include <vector>

using namespace Firebird;
using FbApi::FbRef;
using FbApi::StatusWrapper;

namespace {

// Long enough for the engine to probe the holder of a row; short enough to refuse at once.
const int lockTimeoutSeconds = 1;

// The codes a statement fails with on a row another transaction holds.
bool isHeldByAnother(const DatabaseError &error)
{
    return error.hasGdsCode(DatabaseError::LockConflictCode)
           || error.hasGdsCode(DatabaseError::DeadlockCode)
           || error.hasGdsCode(DatabaseError::UpdateConflictCode)
           || error.hasGdsCode(DatabaseError::LockTimeoutCode);
}

} // namespace

class RowLock::Private final : public AttachmentUser
{
public:
    Private(std::shared_ptr<ConnectionPrivate> connection, const QString &sql)
        : m_connection(std::move(connection))
        , m_sql(sql)
    {
        m_connection->addUser(this);
    }

    ~Private()
    {
        release();
        m_connection->removeUser(this);
    }

    bool tryLock();
    bool isHeld() const { return bool(m_transaction); }
    void release();

    void transactionEnding() override { }
    // The lock's transaction must end before the attachment can.
    void attachmentClosing() override { release(); }

private:
    void lockRows();

    std::shared_ptr<ConnectionPrivate> m_connection;
    QString m_sql;
    FbRef<ITransaction> m_transaction;
};

bool RowLock::Private::tryLock()
{
    if (m_transaction)
        return true;
    m_transaction = m_connection->beginTransaction(
            TransactionOptions().setLockTimeout(lockTimeoutSeconds));
    try {
        lockRows();
    } catch (const DatabaseError &error) {
        release();
        if (isHeldByAnother(error))
            return false;
        throw error.explainedOn(m_connection->parameters().database);
    }
    return true;
}

// A row is locked as it is fetched: every row is fetched.
void RowLock::Private::lockRows()
{
    StatusWrapper status;
    const QByteArray text = Windows1252::encode(m_sql);
    IAttachment *attached = m_connection->attachment();
    FbRef<IResultSet> cursor(m_connection->engineCall([&] {
        return attached->openCursor(&status, m_transaction.get(), 0, text.constData(),
                                    unsigned(m_connection->parameters().dialect), nullptr, nullptr,
                                    nullptr, nullptr, 0);
    }));
    FbRef<IMessageMetadata> metadata(cursor->getMetadata(&status));
    std::vector<unsigned char> row(metadata->getMessageLength(&status));
    m_connection->engineCall([&] {
        while (cursor->fetchNext(&status, row.data()) == IStatus::RESULT_OK) { }
        cursor->close(&status);
    });
    cursor.forget();
}

void RowLock::Private::release()
{
    if (!m_transaction)
        return;
    // A stop's cancellation of the connection may land on the rollback itself, which then
    // holds no more than the cancellation: it is run once more.
    for (bool retried = false;; retried = true) {
        try {
            StatusWrapper status;
            m_connection->engineCall([&] { m_transaction->rollback(&status); });
            m_transaction.forget();
            return;
        } catch (const DatabaseError &error) {
            if (!retried && error.hasGdsCode(DatabaseError::CancelledCode))
                continue;
            qWarning() << "Releasing a row lock failed:" << error.message();
            m_transaction.reset();
            return;
        }
    }
}

RowLock::RowLock(Connection &connection, const QString &selectWithLock)
    : d(std::make_unique<Private>(connection.d, selectWithLock))
{ }

RowLock::~RowLock() = default;

bool RowLock::tryLock()
{
    return d->tryLock();
}

bool RowLock::isHeld() const
{
    return d->isHeld();
}

void RowLock::release()
{
    d->release();
}
