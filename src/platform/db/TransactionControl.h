#pragma once

#include "platform/db/TransactionOptions.h"

// The explicit transaction of a connection, as the transaction guard sees it.
class TransactionControl
{
public:
    virtual ~TransactionControl() = default;

    virtual bool inTransaction() const = 0;
    virtual void startTransaction(const TransactionOptions &options) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // A read-committed, read-write transaction that waits on locks.
    void startTransaction() { startTransaction(TransactionOptions()); }
};
