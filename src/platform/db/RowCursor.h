#pragma once

#include "platform/db/ColumnInfo.h"
#include "platform/db/Decimal.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <memory>

class Connection;
class NullReads;
class Query;
class RowReader;
struct NamedStatement;

// Reads the rows of a SELECT forward, one at a time, from the one message buffer the fetch
// reuses: no row is kept once the next is read, beyond the few fetched ahead in one call from
// the window's thread (RowBatch), so a result of any size reads in the same
// memory. Columns are addressed by index, resolved once from the name with column(). The typed
// reads give what a client dataset's field gives for the same statement (text() as AsString,
// decimal() as AsDecimal, date() as AsDate, integer() as AsLargeInt), decoded straight from the
// buffer where the column's kind allows; a blob is read only when its value is asked for.
// It is the read of the streamed exports, whose records are lines: text() gives every text on
// one line, each run of control characters as one blank (LineBreaks::controlsAsBlank), so no
// text read through a cursor can break or shift a record.
// Outside an explicit transaction the cursor runs in its own transaction, committed when its
// rows are all read or it is closed. A moved-from cursor can only be destroyed or assigned.
class RowCursor
{
public:
    RowCursor(Connection &connection, const NamedStatement &statement);
    ~RowCursor();
    RowCursor(RowCursor &&other) noexcept;
    RowCursor &operator=(RowCursor &&other) noexcept;

    // Prepares the statement, once; open() does it on its own.
    void prepare();
    // Prepares when not yet prepared and executes; rows then come through next(). A cursor
    // already open is closed first.
    void open();
    // Moves to the next row; false (and the cursor closed) past the last one.
    bool next();
    bool isOpen() const;
    void close();

    // The columns of the result; the statement is prepared first when it is not yet.
    int columnCount() const;
    // The index of the column of that name (compared without regard to case). Throws
    // DatabaseError "Field 'NAME' not found" when there is none.
    int column(QStringView name) const;
    // As column(), and the column is declared optional in the watching NullReads, if any.
    int optionalColumn(QStringView name) const;
    // Typed reads (text, textWithoutLineBreaks, decimal, date, integer) of a null column are
    // noted in reads from now on; none stops it. The watch belongs to the reader, not to the
    // rows, so a reader given the cursor as const may set it.
    void watchNullReads(NullReads *reads) const { m_nullReads = reads; }

    // What the statement tells about the column: its name, and the table column it reads.
    const ColumnInfo &columnInfo(int column) const;

    // The current row's values; before the first row and past the last, a column reads as null.
    bool isNull(int column) const;
    // The value as text on one line: each run of control characters as one blank.
    QString text(int column) const;
    // The value as text on one line with its line breaks removed, the other control characters
    // as text() gives them (LineBreaks::withoutLineBreaks).
    QString textWithoutLineBreaks(int column) const;
    Decimal decimal(int column) const;
    QDate date(int column) const;
    qint64 integer(int column) const;
    // As Query::value(), as stored: blobs read whole (documents), OCTETS texts as bytes.
    Value value(int column) const;

private:
    const unsigned char *currentRow() const;
    const RowReader &reader() const;
    ColumnType typeOf(int column) const;
    Value fieldValue(int column) const;
    QString storedText(int column) const;
    QString textOf(int column, const Value &value) const;
    void noteIfNull(int column) const;

    std::unique_ptr<Query> m_query;
    mutable NullReads *m_nullReads = nullptr;
};
