#include "platform/db/Query.h"
#include "platform/db/QueryPrivate.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionPrivate.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/HeldRowRetry.h"
#include "platform/db/ParameterWriter.h"
#include "platform/db/RowReader.h"
#include "platform/text/Windows1252.h"

#include <QDebug>

#include <optional>
#include <utility>

using namespace Firebird;
using FbApi::FbRef;
using FbApi::StatusWrapper;

Query::Private::Private(std::shared_ptr<ConnectionPrivate> connection, const QString &sql)
    : connection(std::move(connection))
    , sql(sql)
{
    this->connection->addUser(this);
}

Query::Private::~Private()
{
    closeQuietly();
    connection->removeUser(this);
}

void Query::Private::prepare(ITransaction *transaction)
{
    try {
        compile(transaction);
    } catch (const DatabaseError &error) {
        throw error.explainedOn(connection->parameters().database);
    }
}

void Query::Private::compile(ITransaction *transaction)
{
    if (m_statement)
        return;
    StatusWrapper status;
    const QByteArray text = Windows1252::encode(sql);
    IAttachment *attached = connection->attachment();
    m_statement.reset(call([&] {
        return attached->prepare(&status, transaction, 0, text.constData(),
                                 unsigned(connection->parameters().dialect),
                                 IStatement::PREPARE_PREFETCH_METADATA);
    }));
    failIfClosedUnderCall();
    m_statementType = m_statement->getType(&status);
    m_inputMetadata.reset(m_statement->getInputMetadata(&status));
    m_outputMetadata.reset(m_statement->getOutputMetadata(&status));
    reader.emplace(m_outputMetadata.get());
    if (reader->readsRelations())
        reader->markProcedureOutputs(connection->procedureNames(transaction));
    m_row.assign(reader->messageLength(), 0);
}

// A statement that meets a row another transaction holds runs again while the connection's
// LockWait allows; a failed statement changed nothing, in its own transaction or an explicit one.
void Query::Private::execute()
{
    forgetClosedStatement();
    close();
    rowsAffected = 0;
    HeldRowRetry retry(connection->lockWait());
    for (;;) {
        ITransaction *transaction = transactionForExecute();
        try {
            run(transaction);
            return;
        } catch (const DatabaseError &error) {
            endOwnTransaction(false);
            retry.afterFailure(error);
        } catch (...) {
            endOwnTransaction(false);
            throw;
        }
    }
}

void Query::Private::run(ITransaction *transaction)
{
    try {
        start(transaction);
    } catch (const DatabaseError &error) {
        throw error.explainedOn(connection->parameters().database);
    }
}

void Query::Private::start(ITransaction *transaction)
{
    prepare(transaction);
    IAttachment *attached = connection->attachment();
    StatusWrapper status;
    // The parameters' blobs are written on the engine's side with the statement.
    if (isSelect()) {
        m_cursor.reset(call([&] {
            ParameterWriter input(m_inputMetadata.get(), parameters, attached, transaction);
            return m_statement->openCursor(&status, transaction, input.metadata(), input.buffer(),
                                           m_outputMetadata.get(), 0);
        }));
        failIfClosedUnderCall();
        rowSource = RowSource::Cursor;
        return;
    }
    const bool hasOutput = !reader->columns().empty();
    call([&] {
        ParameterWriter input(m_inputMetadata.get(), parameters, attached, transaction);
        m_statement->execute(&status, transaction, input.metadata(), input.buffer(),
                             hasOutput ? m_outputMetadata.get() : nullptr,
                             hasOutput ? m_row.data() : nullptr);
    });
    failIfClosedUnderCall();
    rowsAffected = qint64(m_statement->getAffectedRecords(&status));
    if (m_statementType == isc_info_sql_stmt_ddl)
        connection->forgetProcedureNames();
    if (hasOutput)
        keepSingleRow(transaction);
    endOwnTransaction(true);
}

// The output row of an EXECUTE PROCEDURE is read at once, blobs included, so that the
// statement's own transaction commits right away.
void Query::Private::keepSingleRow(ITransaction *transaction)
{
    m_singleRow.clear();
    for (int column = 0; column < int(reader->columns().size()); ++column)
        m_singleRow.push_back(readValue(column, transaction));
    rowSource = RowSource::SingleRow;
}

bool Query::Private::next()
{
    if (rowSource == RowSource::SingleRow) {
        rowSource = RowSource::SingleRowRead;
        onRow = true;
        return true;
    }
    if (rowSource != RowSource::Cursor) {
        close();
        return false;
    }
    try {
        if (m_batch.needsFetch())
            fetchBatch();
        else
            EngineCallThread::betweenCalls();
        if (m_batch.take(m_row)) {
            onRow = true;
            return true;
        }
    } catch (const DatabaseError &error) {
        abandonCursor();
        // A page that fails the engine's check is mostly met here, reading the rows.
        throw error.explainedOn(connection->parameters().database);
    } catch (...) {
        abandonCursor();
        throw;
    }
    close();
    return false;
}

// Rows handed over from the connection's thread come in batches; rows fetched on the caller's
// own thread come one at a time, as the engine gives them. The batch is filled off the query:
// an event handled meanwhile may close the query, which then holds no rows, and must not clear
// the rows the connection's thread is writing.
void Query::Private::fetchBatch()
{
    StatusWrapper status;
    const int mostRows = EngineCallThread::handsOver() ? RowBatch::mostRowsOf(m_row.size()) : 1;
    const std::size_t rowLength = m_row.size();
    IResultSet *const cursor = m_cursor.get();
    RowBatch filling = std::exchange(m_batch, RowBatch());
    call([&] {
        filling.fill(rowLength, mostRows, [&](unsigned char *row) {
            return cursor->fetchNext(&status, row) == IStatus::RESULT_OK;
        });
    });
    failIfClosedUnderCall();
    if (rowSource == RowSource::Cursor && m_cursor.get() == cursor)
        m_batch = std::move(filling);
}

void Query::Private::abandonCursor()
{
    closeCursor();
    endOwnTransaction(false);
    rowSource = RowSource::None;
    onRow = false;
}

void Query::Private::close()
{
    onRow = false;
    rowSource = RowSource::None;
    m_singleRow.clear();
    closeCursor();
    endOwnTransaction(true);
}

// For destructors and a closing connection: a failing commit of a cursor's own transaction is
// logged; the transaction then ends with the attachment. A commit that a stop cancelled is what
// the stop asked for, not a failure.
void Query::Private::closeQuietly()
{
    try {
        close();
    } catch (const DatabaseError &error) {
        if (!error.hasGdsCode(DatabaseError::CancelledCode))
            qWarning() << "Closing a query failed:" << error.message();
    }
}

void Query::Private::unprepare()
{
    closeQuietly();
    reader.reset();
    m_row.clear();
    m_inputMetadata.reset();
    m_outputMetadata.reset();
    m_statement.reset();
}

Value Query::Private::value(int column) const
{
    if (!onRow)
        return Value();
    if (rowSource == RowSource::SingleRowRead)
        return m_singleRow.at(size_t(column));
    return readValue(column, rowTransaction());
}

// A blob is read from the engine, each of its segments a round trip on a server.
Value Query::Private::readValue(int column, ITransaction *transaction) const
{
    const ColumnType type = reader->columns().at(size_t(column)).type;
    if (type != ColumnType::Blob && type != ColumnType::TextBlob)
        return reader->value(m_row.data(), column, nullptr, nullptr);
    IAttachment *attached = connection->attachment();
    return call([&] { return reader->value(m_row.data(), column, attached, transaction); });
}

int Query::Private::parameterCount() const
{
    StatusWrapper status;
    return int(m_inputMetadata->getCount(&status));
}

void Query::Private::transactionEnding()
{
    if (!m_ownTransaction && m_cursor) {
        onRow = false;
        rowSource = RowSource::None;
        closeCursor();
    }
}

void Query::Private::attachmentClosing()
{
    if (m_callsUnderWay == 0) {
        unprepare();
        return;
    }
    // Whatever the call under way does, it does not stand: its connection closes under it.
    abandonCursor();
    m_closedUnderCall = true;
}

void Query::Private::failIfClosedUnderCall() const
{
    if (m_closedUnderCall)
        throw DatabaseError(QStringLiteral("connection shutdown"), 0,
                            {DatabaseError::ConnectionShutdownCode});
}

void Query::Private::forgetClosedStatement()
{
    if (!m_closedUnderCall)
        return;
    m_closedUnderCall = false;
    unprepare();
}

ITransaction *Query::Private::transactionForExecute()
{
    if (ITransaction *explicitTransaction = connection->explicitTransaction())
        return explicitTransaction;
    m_ownTransaction = connection->beginTransaction();
    return m_ownTransaction.get();
}

ITransaction *Query::Private::rowTransaction() const
{
    return m_ownTransaction ? m_ownTransaction.get() : connection->explicitTransaction();
}

// Closing a cursor whose transaction or attachment is already gone fails; the handle is then
// only released. The handle is taken off the query before the engine ends it: an event handled
// while the end waits (a screen closing, the program ending on a signal) may close the query
// again, and must find nothing left to end, since an end that succeeds releases the handle.
void Query::Private::closeCursor()
{
    m_batch.clear();
    FbRef<IResultSet> closing = std::move(m_cursor);
    if (!closing)
        return;
    try {
        StatusWrapper status;
        call([&] { closing->close(&status); });
        closing.forget();
    } catch (const DatabaseError &) {
        closing.reset();
    }
}

void Query::Private::endOwnTransaction(bool commit)
{
    FbRef<ITransaction> ending = std::move(m_ownTransaction);
    if (!ending)
        return;
    try {
        if (commit) {
            StatusWrapper status;
            call([&] { ending->commit(&status); });
        } else {
            rollback(ending.get());
        }
        ending.forget();
    } catch (const DatabaseError &error) {
        ending.reset();
        if (commit)
            throw;
        if (!error.hasGdsCode(DatabaseError::CancelledCode) && !error.isAfterBugcheck())
            qWarning() << "Rollback failed:" << error.message();
    }
}

// A statement cancelled by Connection::cancelOperation() ends here, and a cancel request made
// again meanwhile (a stop repeats its request until the run has stopped) may reach the rollback
// instead: the rollback then fails and the transaction stays open. The failed call spends the
// request, so the rollback is made again, a few times at most.
void Query::Private::rollback(ITransaction *transaction)
{
    constexpr int attempts = 3;
    for (int attempt = 1;; ++attempt) {
        try {
            StatusWrapper status;
            call([&] { transaction->rollback(&status); });
            return;
        } catch (const DatabaseError &error) {
            if (attempt == attempts || !error.hasGdsCode(DatabaseError::CancelledCode))
                throw;
        }
    }
}

bool Query::Private::isSelect() const
{
    return m_statementType == isc_info_sql_stmt_select
           || m_statementType == isc_info_sql_stmt_select_for_upd;
}

Query::Query(Connection &connection, const QString &sql)
    : d(std::make_unique<Private>(connection.d, sql))
{ }

Query::~Query() = default;

void Query::setSql(const QString &sql)
{
    d->unprepare();
    d->parameters.clear();
    d->sql = sql;
}

const QString &Query::sql() const
{
    return d->sql;
}

void Query::prepare()
{
    d->forgetClosedStatement();
    if (isPrepared())
        return;
    if (ITransaction *explicitTransaction = d->connection->explicitTransaction()) {
        d->prepare(explicitTransaction);
        return;
    }
    FbRef<ITransaction> transaction = d->connection->beginTransaction();
    d->prepare(transaction.get());
    StatusWrapper status;
    d->connection->engineCall([&] { transaction->commit(&status); });
    transaction.forget();
}

bool Query::isPrepared() const
{
    return d->reader.has_value();
}

int Query::parameterCount()
{
    prepare();
    return d->parameterCount();
}

void Query::bind(int position, const Value &value)
{
    if (position < 0) {
        qWarning() << "Query::bind: negative parameter position" << position;
        return;
    }
    if (position >= int(d->parameters.size()))
        d->parameters.resize(size_t(position) + 1);
    d->parameters[size_t(position)] = value;
}

void Query::bindAll(const std::vector<Value> &values)
{
    for (int position = 0; position < int(values.size()); ++position)
        bind(position, values[position]);
}

void Query::clearBindings()
{
    d->parameters.clear();
}

void Query::execute()
{
    d->execute();
}

bool Query::next()
{
    return d->next();
}

bool Query::isActive() const
{
    return d->rowSource != Private::RowSource::None;
}

void Query::close()
{
    d->close();
}

const std::vector<ColumnInfo> &Query::columns() const
{
    static const std::vector<ColumnInfo> none;
    return d->reader ? d->reader->columns() : none;
}

int Query::columnCount() const
{
    return int(columns().size());
}

int Query::columnIndex(QStringView name) const
{
    const auto &all = columns();
    for (size_t index = 0; index < all.size(); ++index) {
        if (QStringView(all[index].name).compare(name, Qt::CaseInsensitive) == 0)
            return int(index);
    }
    return -1;
}

Value Query::value(int column) const
{
    return d->value(column);
}

Value Query::value(QStringView name) const
{
    const int column = columnIndex(name);
    if (column < 0)
        throw DatabaseError::fieldNotFound(name);
    return d->value(column);
}

qint64 Query::rowsAffected() const
{
    return d->rowsAffected;
}
