#include "platform/db/ConnectionPrivate.h"

#include "platform/db/AttachGivenUp.h"
#include "platform/db/AttachWait.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/LockWait.h"
#include "platform/db/PendingAttach.h"
#include "platform/db/RowReader.h"
#include "platform/db/ServerLinkKeepAlive.h"
#include "platform/text/Windows1252.h"

#include <QDebug>
#include <QFile>

#include <algorithm>

using namespace Firebird;
using FbApi::FbRef;
using FbApi::FbUniquePtr;
using FbApi::StatusWrapper;

namespace {

IProvider *provider()
{
    // The dispatcher lives as long as the process.
    static IProvider *dispatcher = FbApi::master()->getDispatcher();
    return dispatcher;
}

FbUniquePtr<IXpbBuilder> newBuilder(StatusWrapper &status, unsigned kind)
{
    return FbUniquePtr<IXpbBuilder>(FbApi::util()->getXpbBuilder(&status, kind, nullptr, 0));
}

void insertText(StatusWrapper &status, IXpbBuilder *builder, unsigned char tag, const QString &text)
{
    if (!text.isEmpty())
        builder->insertString(&status, tag, Windows1252::encode(text).constData());
}

FbUniquePtr<IXpbBuilder> connectionBlock(StatusWrapper &status,
                                         const ConnectionParameters &parameters)
{
    auto dpb = newBuilder(status, IXpbBuilder::DPB);
    insertText(status, dpb.get(), isc_dpb_user_name, parameters.user);
    insertText(status, dpb.get(), isc_dpb_password, parameters.password);
    insertText(status, dpb.get(), isc_dpb_sql_role_name, parameters.role);
    insertText(status, dpb.get(), isc_dpb_lc_ctype, parameters.characterSet);
    dpb->insertInt(&status, isc_dpb_sql_dialect, parameters.dialect);
    return dpb;
}

// One engine wait between the tries of a statement under a LockWait.
constexpr int lockWaitSliceSeconds = 1;

FbUniquePtr<IXpbBuilder> transactionBlock(StatusWrapper &status, const TransactionOptions &options)
{
    auto tpb = newBuilder(status, IXpbBuilder::TPB);
    if (options.isolation() == TransactionOptions::Isolation::Snapshot) {
        tpb->insertTag(&status, isc_tpb_concurrency);
    } else {
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
    }
    const std::optional<int> lockTimeout = options.lockTimeout();
    tpb->insertTag(&status, lockTimeout == 0 ? isc_tpb_nowait : isc_tpb_wait);
    if (lockTimeout.value_or(0) > 0)
        tpb->insertInt(&status, isc_tpb_lock_timeout, *lockTimeout);
    tpb->insertTag(&status, options.access() == TransactionOptions::Access::ReadWrite
                                    ? isc_tpb_write
                                    : isc_tpb_read);
    return tpb;
}

} // namespace

ConnectionPrivate::ConnectionPrivate(ConnectionParameters parameters)
    : m_parameters(std::move(parameters))
{ }

ConnectionPrivate::~ConnectionPrivate()
{
    close();
}

void ConnectionPrivate::setParameters(const ConnectionParameters &parameters)
{
    m_parameters = parameters;
}

IAttachment *ConnectionPrivate::attachment()
{
    if (!m_attachment) {
        if (m_beforeConnect)
            m_beforeConnect();
        StatusWrapper status;
        auto dpb = connectionBlock(status, m_parameters);
        const QByteArray path = encodedDatabasePath();
        IAttachment *attached = attachOrGiveUp([&] {
            return engineCall([&] {
                return provider()->attachDatabase(&status, path.constData(),
                                                  dpb->getBufferLength(&status),
                                                  dpb->getBuffer(&status));
            });
        });
        if (m_attachment) {
            keepTheFirstAttachment(attached);
            return m_attachment.get();
        }
        {
            const std::lock_guard lock(m_attachmentMutex);
            m_attachment.reset(attached);
        }
        if (isThroughServer())
            ServerLinkKeepAlive::applyToOpenLinks();
        checkAttachment();
    }
    return m_attachment.get();
}

// An attach to a server can be given up by abandon() while the server has not answered yet: it
// then fails with AttachGivenUp whatever the library made of its broken link. The wait is shown
// by the display in charge, if any.
IAttachment *ConnectionPrivate::attachOrGiveUp(const std::function<IAttachment *()> &attach)
{
    if (!isThroughServer())
        return attach();
    PendingAttach pending;
    {
        const std::lock_guard lock(m_attachmentMutex);
        m_pendingAttach = &pending;
    }
    AttachWait *const wait = AttachWait::Shown::current();
    if (wait)
        wait->attaching(m_parameters.database, [this] { abandon(); });
    IAttachment *attached = nullptr;
    std::exception_ptr failure;
    try {
        attached = attach();
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard lock(m_attachmentMutex);
        m_pendingAttach = nullptr;
    }
    if (wait)
        wait->attachOver();
    if (pending.givenUp()) {
        // Its link is shut: the attachment that came through anyway goes without a detach.
        FbRef<IAttachment> lost(attached);
        throw AttachGivenUp(m_parameters.database);
    }
    if (failure)
        std::rethrow_exception(failure);
    return attached;
}

// An event handled while the attach waited used the connection and attached it first: that
// attachment stays, the later one goes.
void ConnectionPrivate::keepTheFirstAttachment(IAttachment *later)
{
    FbRef<IAttachment> extra(later);
    try {
        StatusWrapper status;
        engineCall([&] { extra->detach(&status); });
        extra.forget();
    } catch (const DatabaseError &error) {
        qWarning() << "Detach failed:" << error.message();
    }
}

// The after-connect handler works on the new attachment; when it refuses it, the connection
// closes, so that the next use attaches (and checks) again.
void ConnectionPrivate::checkAttachment()
{
    if (!m_afterConnect)
        return;
    try {
        m_afterConnect();
    } catch (...) {
        close();
        throw;
    }
}

void ConnectionPrivate::createDatabase(const DatabaseCreateOptions &options)
{
    close();
    StatusWrapper status;
    auto dpb = connectionBlock(status, m_parameters);
    dpb->insertInt(&status, isc_dpb_page_size, options.pageSize);
    insertText(status, dpb.get(), isc_dpb_set_db_charset, options.defaultCharacterSet);
    dpb->insertInt(&status, isc_dpb_force_write, options.forcedWrites == ForcedWrites::On ? 1 : 0);
    const QByteArray path = encodedDatabasePath();
    IAttachment *created = engineCall([&] {
        return provider()->createDatabase(&status, path.constData(), dpb->getBufferLength(&status),
                                          dpb->getBuffer(&status));
    });
    const std::lock_guard lock(m_attachmentMutex);
    m_attachment.reset(created);
}

void ConnectionPrivate::dropDatabase()
{
    attachment();
    rollback();
    for (AttachmentUser *user : std::vector(m_users))
        user->attachmentClosing();
    m_procedureNames.reset();
    StatusWrapper status;
    const FbRef<IAttachment> keptDuringDrop = sharedAttachment();
    engineCall([&] { keptDuringDrop->dropDatabase(&status); });
    const std::lock_guard lock(m_attachmentMutex);
    m_attachment.forget();
}

// Never throws: a connection whose server went away must still close so it can open again.
// The detach runs outside the mutex, on a reference of its own, so that another thread can still
// give the attachment up while the detach waits on a server that does not answer.
void ConnectionPrivate::close()
{
    if (!m_attachment)
        return;
    if (m_abandoned.exchange(false)) {
        releaseAbandoned();
        return;
    }
    try {
        rollback();
    } catch (const DatabaseError &error) {
        if (!error.isAfterBugcheck())
            qWarning() << "Rollback on close failed:" << error.message();
    }
    for (AttachmentUser *user : std::vector(m_users))
        user->attachmentClosing();
    m_procedureNames.reset();
    const FbRef<IAttachment> keptDuringDetach = sharedAttachment();
    bool detached = false;
    try {
        StatusWrapper status;
        engineCall([&] { keptDuringDetach->detach(&status); });
        detached = true;
    } catch (const DatabaseError &error) {
        if (!error.isAfterBugcheck())
            qWarning() << "Detach failed:" << error.message();
    }
    const std::lock_guard lock(m_attachmentMutex);
    if (detached)
        m_attachment.forget();
    else
        m_attachment.reset();
}

// A connection given up has no server to end its transaction or its attachment with: the
// handles go, and the server rolls back what the connection had begun when it notices the
// closed link.
void ConnectionPrivate::releaseAbandoned()
{
    notifyTransactionEnding();
    for (AttachmentUser *user : std::vector(m_users))
        user->attachmentClosing();
    m_procedureNames.reset();
    m_transaction.reset();
    const std::lock_guard lock(m_attachmentMutex);
    m_attachment.reset();
}

FbRef<IAttachment> ConnectionPrivate::sharedAttachment()
{
    const std::lock_guard lock(m_attachmentMutex);
    if (m_attachment)
        m_attachment->addRef();
    return FbRef<IAttachment>(m_attachment.get());
}

void ConnectionPrivate::cancelOperation()
{
    cancelInEngine();
    m_calls.keepCancelling();
}

// The engine refuses a cancellation that finds nothing running ("nothing to cancel").
void ConnectionPrivate::cancelInEngine()
{
    constexpr qint64 nothingToCancel = 335544933;
    const FbRef<IAttachment> attached = sharedAttachment();
    if (!attached)
        return;
    try {
        StatusWrapper status;
        attached->cancelOperation(&status, fb_cancel_raise);
    } catch (const DatabaseError &error) {
        if (!error.hasGdsCode(nothingToCancel))
            qWarning() << "Cancel failed:" << error.message();
    }
}

// Only a server's attachment is given up: the embedded engine runs in this process and always
// takes a cancellation, and giving its attachment up would end it for the engine too.
void ConnectionPrivate::abandon()
{
    if (!isThroughServer() || giveUpPendingAttach())
        return;
    const FbRef<IAttachment> attached = sharedAttachment();
    if (!attached)
        return;
    try {
        StatusWrapper status;
        attached->cancelOperation(&status, fb_cancel_abort);
        m_abandoned = true;
    } catch (const DatabaseError &) {
        // The attachment was already gone (detached, or its link lost): nothing to give up.
    }
}

bool ConnectionPrivate::giveUpPendingAttach()
{
    const std::lock_guard lock(m_attachmentMutex);
    if (!m_pendingAttach)
        return false;
    m_pendingAttach->giveUp();
    return true;
}

// "host:path" or "host/port:path"; a local path has no colon (a Windows drive letter is mapped
// before it gets here).
bool ConnectionPrivate::isThroughServer() const
{
    return m_parameters.database.indexOf(u':') > 1;
}

FbRef<ITransaction> ConnectionPrivate::beginTransaction(const TransactionOptions &options)
{
    IAttachment *attached = attachment();
    StatusWrapper status;
    TransactionOptions chosen = options;
    if (m_lockWait && !options.lockTimeout())
        chosen.setLockTimeout(lockWaitSliceSeconds);
    auto tpb = transactionBlock(status, chosen);
    return FbRef<ITransaction>(engineCall([&] {
        return attached->startTransaction(&status, tpb->getBufferLength(&status),
                                          tpb->getBuffer(&status));
    }));
}

void ConnectionPrivate::startTransaction(const TransactionOptions &options)
{
    if (m_transaction) {
        qWarning() << "startTransaction: a transaction is already active";
        return;
    }
    FbRef<ITransaction> started = beginTransaction(options);
    // An event handled while the start waited may have started one on the connection first.
    if (m_transaction) {
        qWarning() << "startTransaction: a transaction is already active";
        StatusWrapper status;
        started->rollback(&status);
        started.forget();
        return;
    }
    m_transaction = std::move(started);
}

// The transaction is taken off the connection while the engine ends it: an event handled
// meanwhile (a screen closing, the program ending on a signal) finds none to end again, since
// an end that succeeds releases the handle. A failed commit gives it back, for a rollback.
void ConnectionPrivate::commit()
{
    if (!m_transaction) {
        qWarning() << "commit: no transaction is active";
        return;
    }
    notifyTransactionEnding();
    FbRef<ITransaction> ending = std::move(m_transaction);
    try {
        StatusWrapper status;
        engineCall([&] { ending->commit(&status); });
        ending.forget();
    } catch (...) {
        if (!m_transaction)
            m_transaction = std::move(ending);
        throw;
    }
}

// A transaction whose rollback failed (the server went away) is of no further use: its handle
// is released and the connection is no longer in a transaction.
void ConnectionPrivate::rollback()
{
    if (!m_transaction)
        return;
    notifyTransactionEnding();
    FbRef<ITransaction> ending = std::move(m_transaction);
    if (m_abandoned)
        return;
    StatusWrapper status;
    engineCall([&] { ending->rollback(&status); });
    ending.forget();
}

const QSet<QString> &ConnectionPrivate::procedureNames(ITransaction *transaction)
{
    if (m_procedureNames)
        return *m_procedureNames;
    StatusWrapper status;
    IAttachment *attached = attachment();
    FbRef<IResultSet> cursor(engineCall([&] {
        return attached->openCursor(
                &status, transaction, 0, "SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES",
                unsigned(m_parameters.dialect), nullptr, nullptr, nullptr, nullptr, 0);
    }));
    FbRef<IMessageMetadata> metadata(cursor->getMetadata(&status));
    const RowReader reader(metadata.get());
    std::vector<unsigned char> row(reader.messageLength());
    QSet<QString> names;
    while (engineCall([&] { return cursor->fetchNext(&status, row.data()); }) == IStatus::RESULT_OK)
        names.insert(reader.value(row.data(), 0, nullptr, nullptr).toString());
    cursor->close(&status);
    cursor.forget();
    m_procedureNames = std::move(names);
    return *m_procedureNames;
}

void ConnectionPrivate::addUser(AttachmentUser *user)
{
    m_users.push_back(user);
}

void ConnectionPrivate::removeUser(AttachmentUser *user)
{
    m_users.erase(std::remove(m_users.begin(), m_users.end(), user), m_users.end());
}

void ConnectionPrivate::notifyTransactionEnding()
{
    for (AttachmentUser *user : std::vector(m_users))
        user->transactionEnding();
}

QByteArray ConnectionPrivate::encodedDatabasePath() const
{
    return QFile::encodeName(m_parameters.database);
}
