#pragma once

#include "platform/db/Decimal.h"
#include "platform/db/NamedStatement.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>
#include <QStringView>

class Connection;

// A forward-only cursor over a statement's rows for exports: the rows arrive in the engine's
// batches into one reused buffer and are read one at a time, nothing is copied into a
// container. Columns are read by index, resolved once from their names; a blob is read only
// when its column is asked for. Outside an explicit transaction it runs in its own, committed
// when the rows are all read or the cursor is closed.
class RowCursor
{
public:
    RowCursor(Connection &connection, const NamedStatement &statement);
    RowCursor(const RowCursor &) = delete;
    RowCursor &operator=(const RowCursor &) = delete;

    // Prepares and executes; the rows then come through next().
    void open();
    // Moves to the next row; false past the last one (the cursor is closed then).
    bool next();
    void close();

    int columnCount() const;
    // The index of a column, names compared without regard to case. Throws DatabaseError
    // "Field 'NAME' not found" when there is no such column.
    int column(QStringView name) const;

    bool isNull(int column) const;
    // The column as the data module's fields read it: text as stored, integers in decimal
    // digits, "" for null.
    QString text(int column) const;
    Decimal decimal(int column) const;
    QDate date(int column) const;
    qint64 integer(int column) const;
    Value value(int column) const;

private:
    Query m_query;
    std::vector<Value> m_values;
};
