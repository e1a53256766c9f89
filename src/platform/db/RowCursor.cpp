/*
 * Wraps a Query built from a named statement turned positional, and passes preparing, opening,
 * fetching and closing straight through to it. Typed reads decode from the current cursor row's
 * message buffer through the query's RowReader when the column's kind allows it. Otherwise they
 * fall back to Query::value() and convert the result as a dataset field would. Each typed read
 * first reports a null column to the watching NullReads, if one is set.
 */
#include "platform/db/RowCursor.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/NamedStatement.h"
#include "platform/db/NullReads.h"
#include "platform/db/Query.h"
#include "platform/db/QueryPrivate.h"
#include "platform/db/ValueText.h"
#include "platform/text/LineBreaks.h"

namespace {

bool isInteger(ColumnType type)
{
    return type == ColumnType::SmallInt || type == ColumnType::Integer
           || type == ColumnType::BigInt;
}

bool isText(ColumnType type)
{
    return type == ColumnType::Char || type == ColumnType::VarChar || type == ColumnType::TextBlob;
}

} // namespace

RowCursor::RowCursor(Connection &connection, const NamedStatement &statement)
{
    // The positional values are bound by index, so their order must match the order of the "?"
    // marks in positional.sql.
    PositionalStatement positional = statement.positional();
    m_query = std::make_unique<Query>(connection, positional.sql);
    m_query->bindAll(positional.values);
}

RowCursor::~RowCursor() = default;
RowCursor::RowCursor(RowCursor &&other) noexcept = default;
RowCursor &RowCursor::operator=(RowCursor &&other) noexcept = default;

void RowCursor::prepare()
{
    m_query->prepare();
}

void RowCursor::open()
{
    m_query->execute();
}

bool RowCursor::next()
{
    return m_query->next();
}

bool RowCursor::isOpen() const
{
    return m_query->isActive();
}

void RowCursor::close()
{
    m_query->close();
}

int RowCursor::columnCount() const
{
    // Columns are known only once the statement is prepared, so a column lookup before open()
    // still works.
    m_query->prepare();
    return m_query->columnCount();
}

int RowCursor::column(QStringView name) const
{
    m_query->prepare();
    const int index = m_query->columnIndex(name);
    if (index < 0)
        throw DatabaseError::fieldNotFound(name);
    return index;
}

int RowCursor::optionalColumn(QStringView name) const
{
    const int index = column(name);
    // The column is declared only while a NullReads watches; column() has already thrown if the
    // name is unknown.
    if (m_nullReads)
        m_nullReads->declareOptional(index);
    return index;
}

bool RowCursor::isNull(int column) const
{
    const unsigned char *row = currentRow();
    // Without a fetched cursor row (an EXECUTE PROCEDURE row, or before the first row or past the
    // last), the check goes through Query::value().
    return row ? reader().isNull(row, column) : m_query->value(column).isNull();
}

QString RowCursor::text(int column) const
{
    noteIfNull(column);
    return LineBreaks::controlsAsBlank(storedText(column));
}

QString RowCursor::textWithoutLineBreaks(int column) const
{
    noteIfNull(column);
    return LineBreaks::withoutLineBreaks(storedText(column));
}

QString RowCursor::storedText(int column) const
{
    const unsigned char *row = currentRow();
    // The value path also covers an EXECUTE PROCEDURE's single row, which never sits in the cursor
    // buffer.
    if (!row)
        return textOf(column, m_query->value(column));
    if (reader().isNull(row, column))
        return QString();
    switch (typeOf(column)) {
    case ColumnType::Char:
    case ColumnType::VarChar:
        return reader().text(row, column);
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
        return QString::number(reader().integer(row, column));
    case ColumnType::Numeric:
        return ValueText::decimal(reader().decimal(row, column));
    case ColumnType::Date:
        return ValueText::date(reader().date(row, column));
    // Blobs, floats, booleans, times and timestamps are read through Query::value(), so a blob is
    // fetched only here, and then formatted by textOf().
    default:
        return textOf(column, m_query->value(column));
    }
}

Decimal RowCursor::decimal(int column) const
{
    noteIfNull(column);
    const unsigned char *row = currentRow();
    if (!row)
        return fieldValue(column).toDecimal();
    const ColumnType type = typeOf(column);
    if (reader().isNull(row, column))
        return Decimal();
    if (type == ColumnType::Numeric)
        return reader().decimal(row, column);
    // Integer columns become a decimal with scale 0; 42 gives Decimal(42, 0).
    if (isInteger(type))
        return Decimal(reader().integer(row, column), 0);
    return fieldValue(column).toDecimal();
}

QDate RowCursor::date(int column) const
{
    noteIfNull(column);
    const unsigned char *row = currentRow();
    // Only Date columns decode from the buffer; a null one gives an invalid QDate, as the dataset
    // field would.
    if (row && typeOf(column) == ColumnType::Date)
        return reader().isNull(row, column) ? QDate() : reader().date(row, column);
    return fieldValue(column).toDate();
}

qint64 RowCursor::integer(int column) const
{
    noteIfNull(column);
    const unsigned char *row = currentRow();
    if (!row || !isInteger(typeOf(column)))
        return fieldValue(column).toInt64();
    // A null integer on the buffer path reads as 0.
    return reader().isNull(row, column) ? 0 : reader().integer(row, column);
}

Value RowCursor::value(int column) const
{
    return m_query->value(column);
}

void RowCursor::noteIfNull(int column) const
{
    // isNull() is evaluated only when someone watches, so unwatched reads pay no extra check.
    if (m_nullReads && isNull(column))
        m_nullReads->note(column);
}

const unsigned char *RowCursor::currentRow() const
{
    // Reaches the query's private state through friendship; null unless a cursor row is current.
    return m_query->d->cursorRow();
}

const RowReader &RowCursor::reader() const
{
    return *m_query->d->reader;
}

const ColumnInfo &RowCursor::columnInfo(int column) const
{
    return m_query->columns().at(size_t(column));
}

ColumnType RowCursor::typeOf(int column) const
{
    return columnInfo(column).type;
}

// The value as a dataset field holds it: a text column's OCTETS bytes become text.
Value RowCursor::fieldValue(int column) const
{
    const Value value = m_query->value(column);
    // A text column whose value arrives as Bytes (OCTETS) is turned into a string, as the dataset
    // field shows it.
    if (value.type() == Value::Type::Bytes && isText(typeOf(column)))
        return Value(value.toString());
    return value;
}

// The dataset field's text of a value of the column.
QString RowCursor::textOf(int column, const Value &value) const
{
    if (value.isNull())
        return QString();
    switch (typeOf(column)) {
    case ColumnType::Boolean:
        return ValueText::boolean(value.toInt64() != 0);
    case ColumnType::Float:
    case ColumnType::Double:
        return ValueText::floating(value.toDouble());
    case ColumnType::Numeric:
        return ValueText::decimal(value.toDecimal());
    case ColumnType::Date:
        return ValueText::date(value.toDate());
    case ColumnType::Time:
        return ValueText::time(value.toTime());
    case ColumnType::Timestamp:
        return ValueText::dateTime(value.toDateTime());
    default:
        return value.toString();
    }
}
