#pragma once

// The explicit transaction of a connection, as the transaction guard sees it.
class TransactionControl
{
public:
    virtual ~TransactionControl() = default;

    virtual bool inTransaction() const = 0;
    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};
