#include "platform/db/Connection.h"

#include "platform/db/ConnectionPrivate.h"

Connection::Connection(const ConnectionParameters &parameters)
    : d(std::make_shared<ConnectionPrivate>(parameters))
{ }

Connection::~Connection()
{
    d->close();
}

const ConnectionParameters &Connection::parameters() const
{
    return d->parameters();
}

void Connection::setParameters(const ConnectionParameters &parameters)
{
    d->close();
    d->setParameters(parameters);
}

void Connection::setBeforeConnect(std::function<void()> handler)
{
    d->setBeforeConnect(std::move(handler));
}

void Connection::setAfterConnect(std::function<void()> handler)
{
    d->setAfterConnect(std::move(handler));
}

void Connection::setLockWait(LockWait *wait)
{
    d->setLockWait(wait);
}

LockWait *Connection::lockWait() const
{
    return d->lockWait();
}

void Connection::open()
{
    d->attachment();
}

void Connection::close()
{
    d->close();
}

void Connection::cancelOperation()
{
    d->cancelOperation();
}

void Connection::abandon()
{
    d->abandon();
}

bool Connection::isConnected() const
{
    return d->isAttached();
}

void Connection::createDatabase(const DatabaseCreateOptions &options)
{
    d->createDatabase(options);
}

void Connection::dropDatabase()
{
    d->dropDatabase();
}

bool Connection::inTransaction() const
{
    return d->explicitTransaction() != nullptr;
}

void Connection::startTransaction(const TransactionOptions &options)
{
    d->startTransaction(options);
}

void Connection::commit()
{
    d->commit();
}

void Connection::rollback()
{
    d->rollback();
}
