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
    void rollback(Firebird::ITransaction *transaction);
    bool isSelect() const;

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
