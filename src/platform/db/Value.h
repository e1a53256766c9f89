#pragma once

#include "platform/db/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <variant>

// One database value: null or a typed value as read from a column or bound to a parameter.
// NUMERIC and DECIMAL are Decimal, integer columns Int64, text QString (decoded), binary blobs
// QByteArray. Timestamps are wall-clock values kept in Qt::UTC so that no time-zone rule
// (daylight saving gaps) can shift them.
class Value
{
public:
    enum class Type { Null, Int64, Decimal, Double, Date, Time, DateTime, String, Bytes };

    Value() = default;
    Value(int value);
    Value(qint64 value);
    Value(const Decimal &value);
    Value(double value);
    Value(const QDate &value);
    Value(const QTime &value);
    Value(const QDateTime &value);
    Value(const QString &value);
    Value(const char *utf8Text);
    Value(const QByteArray &value);
    template<typename T>
    Value(const std::optional<T> &value)
    {
        if (value)
            *this = Value(*value);
    }

    Type type() const { return Type(m_data.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions between the numeric kinds and between text and bytes (Windows-1252); a null
    // or a value of an unrelated kind gives the type's empty value (0, invalid date, "").
    qint64 toInt64() const;
    int toInt() const { return int(toInt64()); }
    Decimal toDecimal() const;
    double toDouble() const;
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;
    QString toString() const;
    QByteArray toBytes() const;

    friend bool operator==(const Value &left, const Value &right)
    {
        return left.m_data == right.m_data;
    }

private:
    std::variant<std::monostate, qint64, Decimal, double, QDate, QTime, QDateTime, QString,
                 QByteArray>
            m_data;
};
