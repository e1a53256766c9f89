#pragma once

#include "platform/db/ColumnInfo.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

class Connection;

// One SQL statement on a connection: prepared once, parameters bound by position ("?", the
// first is position 0), executed, rows fetched forward. SELECTs (selectable procedures,
// WITH RECURSIVE, EXECUTE BLOCK with SUSPEND) give rows through next(); EXECUTE PROCEDURE with
// output parameters gives one row. Outside an explicit transaction the query runs in its own
// transaction, committed when the statement has run or its rows are all read or closed.
class Query
{
public:
    explicit Query(Connection &connection, const QString &sql = QString());
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    // Closes the query and forgets the prepared statement and the bound values.
    void setSql(const QString &sql);
    const QString &sql() const;

    // Prepares now (execute() prepares on its own); columns() is known from then on.
    void prepare();
    bool isPrepared() const;
    int parameterCount();

    void bind(int position, const Value &value);
    // Binds values[i] to position i.
    void bindAll(const std::vector<Value> &values);
    void clearBindings();

    // Runs the statement; a previous row set is closed first.
    void execute();
    // Moves to the next row; false (and the row set closed) past the last one.
    bool next();
    // True while a row set is open.
    bool isActive() const;
    void close();

    const std::vector<ColumnInfo> &columns() const;
    int columnCount() const;
    // -1 when there is no such column; names compare without regard to case.
    int columnIndex(QStringView name) const;
    // A value of the current row; blobs are read whole.
    Value value(int column) const;
    // Throws DatabaseError "Field 'NAME' not found" when there is no such column.
    Value value(QStringView name) const;

    // Rows changed by the last INSERT, UPDATE or DELETE.
    qint64 rowsAffected() const;

private:
    friend class RowCursor;
    class Private;
    std::unique_ptr<Private> d;
};
