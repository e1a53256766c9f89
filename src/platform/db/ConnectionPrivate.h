#pragma once

// Internal to platform/db: the state of one Connection, shared with the queries that run on it.

#include "platform/db/AttachmentUser.h"
#include "platform/db/ConnectionParameters.h"
#include "platform/db/DatabaseCreateOptions.h"
#include "platform/db/EngineCallThread.h"
#include "platform/db/FbRef.h"
#include "platform/db/FbStatus.h"
#include "platform/db/TransactionOptions.h"

#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

class LockWait;
class PendingAttach;

class ConnectionPrivate
{
public:
    explicit ConnectionPrivate(ConnectionParameters parameters);
    ~ConnectionPrivate();

    const ConnectionParameters &parameters() const { return m_parameters; }
    void setParameters(const ConnectionParameters &parameters);
    void setBeforeConnect(std::function<void()> handler) { m_beforeConnect = std::move(handler); }
    void setAfterConnect(std::function<void()> handler) { m_afterConnect = std::move(handler); }
    LockWait *lockWait() const { return m_lockWait; }
    void setLockWait(LockWait *wait) { m_lockWait = wait; }

    // The attachment, made on first use.
    Firebird::IAttachment *attachment();
    bool isAttached() const { return bool(m_attachment); }
    void createDatabase(const DatabaseCreateOptions &options);
    void dropDatabase();
    void close();
    // Safe from any thread: cancels the statement or lock wait in progress on the attachment.
    void cancelOperation();
    // Safe from any thread: closes the client's side of a server's connection at once, without
    // asking the server; whatever waits on it fails as a lost connection. An attach still
    // waiting for the server fails with AttachGivenUp.
    void abandon();

    // Every engine call that may take long (an attach, a statement, a fetch, a commit) goes
    // through here: made on the window's thread, the window keeps handling its events while
    // the engine works (see EngineCallThread).
    template<typename Call>
    std::invoke_result_t<Call &> engineCall(Call &&call)
    {
        using Result = std::invoke_result_t<Call &>;
        if constexpr (std::is_void_v<Result>) {
            m_calls.run(call);
        } else {
            Result result {};
            m_calls.run([&] { result = call(); });
            return result;
        }
    }

    // A new transaction of the options: read committed ones read the latest committed version
    // of a row (record version). Without a lock timeout of its own it waits for a held row a
    // second at a time when the connection has a LockWait.
    FbApi::FbRef<Firebird::ITransaction> beginTransaction(const TransactionOptions &options
                                                          = TransactionOptions());
    // The explicit transaction, null when none is active.
    Firebird::ITransaction *explicitTransaction() const { return m_transaction.get(); }
    void startTransaction(const TransactionOptions &options);
    void commit();
    void rollback();

    // Names of the database's stored procedures, read on first need and again after DDL.
    const QSet<QString> &procedureNames(Firebird::ITransaction *transaction);
    void forgetProcedureNames() { m_procedureNames.reset(); }

    void addUser(AttachmentUser *user);
    void removeUser(AttachmentUser *user);

private:
    void checkAttachment();
    void keepTheFirstAttachment(Firebird::IAttachment *later);
    Firebird::IAttachment *attachOrGiveUp(const std::function<Firebird::IAttachment *()> &attach);
    bool giveUpPendingAttach();
    void cancelInEngine();
    void notifyTransactionEnding();
    QByteArray encodedDatabasePath() const;
    bool isThroughServer() const;
    // One more reference of the attachment, for another thread; null when there is none.
    FbApi::FbRef<Firebird::IAttachment> sharedAttachment();
    void releaseAbandoned();

    ConnectionParameters m_parameters;
    std::function<void()> m_beforeConnect;
    std::function<void()> m_afterConnect;
    LockWait *m_lockWait = nullptr;
    // Set and ended by the connection's thread; held while another thread takes a reference.
    FbApi::FbRef<Firebird::IAttachment> m_attachment;
    std::mutex m_attachmentMutex;
    // The attach to a server in progress, held with the mutex like the attachment.
    PendingAttach *m_pendingAttach = nullptr;
    // Set by abandon() on another thread; the next close() then asks the server nothing.
    std::atomic<bool> m_abandoned = false;
    FbApi::FbRef<Firebird::ITransaction> m_transaction;
    std::vector<AttachmentUser *> m_users;
    std::optional<QSet<QString>> m_procedureNames;
    EngineCallThread m_calls {[this] { cancelInEngine(); },
                              [this] {
                                  abandon();
                              }};
};
