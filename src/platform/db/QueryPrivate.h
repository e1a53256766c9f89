#pragma once

// Internal to platform/db: the state of one Query, shared with the RowCursor built on it.

#include "platform/db/AttachmentUser.h"
#include "platform/db/ConnectionPrivate.h"
#include "platform/db/FbRef.h"
#include "platform/db/Query.h"
#include "platform/db/RowBatch.h"
#include "platform/db/RowReader.h"

#include <firebird/Interface.h>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class Query::Private final : public AttachmentUser
{
public:
    enum class RowSource { None, Cursor, SingleRow, SingleRowRead };

    Private(std::shared_ptr<ConnectionPrivate> connection, const QString &sql);
    ~Private();

    void prepare(Firebird::ITransaction *transaction);
    void execute();
    bool next();
    void close();
    void closeQuietly();
    void unprepare();
    // A statement kept for the calls under way when the connection closed is let go before
    // the next use.
    void forgetClosedStatement();
    Value value(int column) const;
    int parameterCount() const;
    // The message of the row fetched from the cursor; null when not on such a row (the row of
    // an EXECUTE PROCEDURE comes only through value()).
    const unsigned char *cursorRow() const
    {
        return onRow && rowSource == RowSource::Cursor ? m_row.data() : nullptr;
    }

    void transactionEnding() override;
    void attachmentClosing() override;

    std::shared_ptr<ConnectionPrivate> connection;
    QString sql;
    std::vector<Value> parameters;
    std::optional<RowReader> reader;
    qint64 rowsAffected = 0;
    RowSource rowSource = RowSource::None;
    bool onRow = false;

private:
    Firebird::ITransaction *transactionForExecute();
    Firebird::ITransaction *rowTransaction() const;
    Value readValue(int column, Firebird::ITransaction *transaction) const;
    // The two steps of a statement; the errors they raise go out explained on the database.
    void compile(Firebird::ITransaction *transaction);
    void run(Firebird::ITransaction *transaction);
    void start(Firebird::ITransaction *transaction);
    void keepSingleRow(Firebird::ITransaction *transaction);
    void fetchBatch();
    void closeCursor();
    // After a failed fetch: the cursor closed and its own transaction rolled back.
    void abandonCursor();
    void endOwnTransaction(bool commit);
    // Every engine call of the query goes through here, counted while it is under way.
    template<typename Call>
    std::invoke_result_t<Call &> call(Call &&work) const
    {
        const CallUnderWay under(m_callsUnderWay);
        return connection->engineCall(std::forward<Call>(work));
    }
    // After a call whose result the query keeps: the connection closed while it waited.
    void failIfClosedUnderCall() const;

    void rollback(Firebird::ITransaction *transaction);
    bool isSelect() const;

    struct CallUnderWay
    {
        explicit CallUnderWay(int &calls)
            : count(calls)
        {
            ++count;
        }
        ~CallUnderWay() { --count; }
        CallUnderWay(const CallUnderWay &) = delete;
        CallUnderWay &operator=(const CallUnderWay &) = delete;
        int &count;
    };

    // An event handled while a call waits may close the connection (a screen closing with its
    // own connection): the calls under way on the thread's stack still use the statement, its
    // reader and its row, so the query then ends only its cursor and transaction and lets the
    // rest go once they have returned.
    mutable int m_callsUnderWay = 0;
    bool m_closedUnderCall = false;
    FbApi::FbRef<Firebird::IStatement> m_statement;
    unsigned m_statementType = 0;
    FbApi::FbRef<Firebird::IMessageMetadata> m_inputMetadata;
    FbApi::FbRef<Firebird::IMessageMetadata> m_outputMetadata;
    FbApi::FbRef<Firebird::ITransaction> m_ownTransaction;
    FbApi::FbRef<Firebird::IResultSet> m_cursor;
    RowBatch m_batch;
    std::vector<unsigned char> m_row;
    std::vector<Value> m_singleRow;
};
