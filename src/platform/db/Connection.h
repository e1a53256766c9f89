#pragma once

#include "platform/db/ConnectionParameters.h"
#include "platform/db/DatabaseCreateOptions.h"
#include "platform/db/TransactionControl.h"

#include <functional>
#include <memory>

class ConnectionPrivate;
class LockWait;

// One attachment to a Firebird database, made on first use (a Query or open()). Statements run
// outside an explicit transaction commit on their own; startTransaction() begins an explicit
// transaction (read committed unless the options say otherwise) that every Query of the
// connection then runs in until commit() or rollback(). Closing rolls back an explicit
// transaction and ends the queries' cursors.
class Connection final : public TransactionControl
{
public:
    explicit Connection(const ConnectionParameters &parameters = {});
    ~Connection() override;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const ConnectionParameters &parameters() const;
    // Closes the connection when open; the next use attaches with the new parameters.
    void setParameters(const ConnectionParameters &parameters);

    // Runs before every attach (the first use after construction or close). It may change the
    // parameters, or throw to stop the attach; the exception reaches whoever used the connection.
    void setBeforeConnect(std::function<void()> handler);
    // Runs after every attach, on the new attachment (it may run statements on the connection).
    // It may throw to refuse the database: the connection closes again and the exception
    // reaches whoever used the connection.
    void setAfterConnect(std::function<void()> handler);

    // How the connection's statements wait for rows other transactions hold (see LockWait);
    // none: as long as the other transaction lasts. The wait must outlive the connection's use.
    void setLockWait(LockWait *wait);
    LockWait *lockWait() const;

    void open();
    void close();
    bool isConnected() const;
    // From any thread: the statement or lock wait in progress on the connection fails with a
    // DatabaseError of code CancelledCode; with nothing in progress nothing happens.
    void cancelOperation();
    // From any thread: a connection through a server is closed on this side at once, without an
    // answer from the server (one that stopped answering gets no cancellation through); whatever
    // waits on it fails as a lost connection. An attach to a server that has not answered yet is
    // given up too: it fails with AttachGivenUp. A local database is left as it is.
    void abandon();

    // Creates the database named by the parameters and stays attached to it.
    void createDatabase(const DatabaseCreateOptions &options = {});
    // Deletes the database file; the connection ends up closed.
    void dropDatabase();

    bool inTransaction() const override;
    using TransactionControl::startTransaction;
    void startTransaction(const TransactionOptions &options) override;
    void commit() override;
    void rollback() override;

private:
    friend class Query;
    friend class RowLock;
    std::shared_ptr<ConnectionPrivate> d;
};
