#include "platform/db/Value.h"

#include "platform/text/Windows1252.h"

#include <cmath>

Value::Value(int value)
    : m_data(qint64(value))
{ }

Value::Value(qint64 value)
    : m_data(value)
{ }

Value::Value(const Decimal &value)
    : m_data(value)
{ }

Value::Value(double value)
    : m_data(value)
{ }

Value::Value(const QDate &value)
{
    if (value.isValid())
        m_data = value;
}

Value::Value(const QTime &value)
{
    if (value.isValid())
        m_data = value;
}

Value::Value(const QDateTime &value)
{
    if (value.isValid())
        m_data = value;
}

Value::Value(const QString &value)
    : m_data(value)
{ }

Value::Value(const char *utf8Text)
    : m_data(QString::fromUtf8(utf8Text))
{ }

Value::Value(const QByteArray &value)
    : m_data(value)
{ }

qint64 Value::toInt64() const
{
    switch (type()) {
    case Type::Int64:
        return std::get<qint64>(m_data);
    case Type::Decimal:
        return std::get<Decimal>(m_data).rescaled(0).scaledValue();
    case Type::Double:
        return qint64(std::llround(std::get<double>(m_data)));
    case Type::String:
        return toString().trimmed().toLongLong();
    default:
        return 0;
    }
}

Decimal Value::toDecimal() const
{
    switch (type()) {
    case Type::Int64:
        return Decimal(std::get<qint64>(m_data), 0);
    case Type::Decimal:
        return std::get<Decimal>(m_data);
    case Type::String:
        return Decimal::fromString(std::get<QString>(m_data)).value_or(Decimal());
    default:
        return Decimal();
    }
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Int64:
        return double(std::get<qint64>(m_data));
    case Type::Decimal:
        return std::get<Decimal>(m_data).toDouble();
    case Type::Double:
        return std::get<double>(m_data);
    default:
        return 0.0;
    }
}

QDate Value::toDate() const
{
    if (type() == Type::DateTime)
        return std::get<QDateTime>(m_data).date();
    return type() == Type::Date ? std::get<QDate>(m_data) : QDate();
}

QTime Value::toTime() const
{
    if (type() == Type::DateTime)
        return std::get<QDateTime>(m_data).time();
    return type() == Type::Time ? std::get<QTime>(m_data) : QTime();
}

QDateTime Value::toDateTime() const
{
    if (type() == Type::Date)
        return QDateTime(std::get<QDate>(m_data), QTime(0, 0), Qt::UTC);
    return type() == Type::DateTime ? std::get<QDateTime>(m_data) : QDateTime();
}

QString Value::toString() const
{
    switch (type()) {
    case Type::String:
        return std::get<QString>(m_data);
    case Type::Bytes:
        return Windows1252::decode(std::get<QByteArray>(m_data));
    case Type::Int64:
        return QString::number(std::get<qint64>(m_data));
    case Type::Decimal:
        return std::get<Decimal>(m_data).toString();
    default:
        return QString();
    }
}

QByteArray Value::toBytes() const
{
    if (type() == Type::Bytes)
        return std::get<QByteArray>(m_data);
    return type() == Type::String ? Windows1252::encode(std::get<QString>(m_data)) : QByteArray();
}
