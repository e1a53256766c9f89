#include "platform/db/RowCursor.h"

#include "platform/db/DatabaseError.h"

RowCursor::RowCursor(Connection &connection, const NamedStatement &statement)
    : m_query(connection)
{
    auto [sql, values] = statement.positional();
    m_query.setSql(sql);
    m_values = std::move(values);
}

void RowCursor::open()
{
    m_query.bindAll(m_values);
    m_query.execute();
}

bool RowCursor::next()
{
    return m_query.next();
}

void RowCursor::close()
{
    m_query.close();
}

int RowCursor::columnCount() const
{
    return m_query.columnCount();
}

int RowCursor::column(QStringView name) const
{
    const int index = m_query.columnIndex(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return index;
}

bool RowCursor::isNull(int column) const
{
    return m_query.value(column).isNull();
}

QString RowCursor::text(int column) const
{
    return m_query.value(column).toString();
}

Decimal RowCursor::decimal(int column) const
{
    return m_query.value(column).toDecimal();
}

QDate RowCursor::date(int column) const
{
    const Value value = m_query.value(column);
    return value.type() == Value::Type::DateTime ? value.toDateTime().date() : value.toDate();
}

qint64 RowCursor::integer(int column) const
{
    return m_query.value(column).toInt64();
}

Value RowCursor::value(int column) const
{
    return m_query.value(column);
}
