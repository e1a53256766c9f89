#include "FieldValue.h"

#include "platform/dataset/ConversionError.h"
#include "platform/dataset/DataSetError.h"
#include "platform/db/ValueText.h"
#include "platform/text/Windows1252.h"

#include <limits>

namespace {

bool isIntegerType(FieldType type)
{
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::LargeInt;
}

bool isTextType(FieldType type)
{
    return type == FieldType::String || type == FieldType::FixedChar || type == FieldType::Memo;
}

Value integerFromText(const QString &text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw ConversionError::invalidInteger(text);
    return Value(number);
}

Value floatFromText(const QString &text)
{
    QString plain = text.trimmed();
    if (plain.contains(QLatin1Char('.')))
        throw ConversionError::invalidFloat(text);
    bool ok = false;
    const double number = plain.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        throw ConversionError::invalidFloat(text);
    return Value(number);
}

Value decimalFromText(const QString &text, int scale)
{
    QString plain = text.trimmed();
    if (plain.contains(QLatin1Char('.')))
        throw ConversionError::invalidFloat(text);
    const auto number = Decimal::fromString(plain.replace(QLatin1Char(','), QLatin1Char('.')));
    if (!number)
        throw ConversionError::invalidFloat(text);
    return Value(number->rescaled(scale));
}

QDate dateFromText(const QString &text)
{
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("d/M/yyyy"));
    if (!date.isValid())
        throw ConversionError::invalidDate(text);
    return date;
}

QTime timeFromText(const QString &text)
{
    QTime time = QTime::fromString(text.trimmed(), QStringLiteral("H:m:s"));
    if (!time.isValid())
        time = QTime::fromString(text.trimmed(), QStringLiteral("H:m"));
    if (!time.isValid())
        throw ConversionError::invalidTime(text);
    return time;
}

Value dateTimeFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    try {
        const QDate date = dateFromText(blank < 0 ? trimmed : trimmed.left(blank));
        const QTime time = blank < 0 ? QTime(0, 0) : timeFromText(trimmed.mid(blank + 1));
        return Value(QDateTime(date, time, Qt::UTC));
    } catch (const ConversionError &) {
        throw ConversionError::invalidDateTime(text);
    }
}

Value booleanFromText(const QString &text)
{
    const QString upper = text.trimmed().toUpper();
    if (upper == QLatin1String("TRUE") || upper == QLatin1String("T"))
        return Value(qint64(1));
    if (upper == QLatin1String("FALSE") || upper == QLatin1String("F"))
        return Value(qint64(0));
    throw ConversionError::invalidBoolean(text);
}

void checkIntegerRange(FieldType type, qint64 number, const QString &fieldName)
{
    qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 highest = std::numeric_limits<qint64>::max();
    if (type == FieldType::SmallInt) {
        lowest = std::numeric_limits<qint16>::min();
        highest = std::numeric_limits<qint16>::max();
    } else if (type == FieldType::Integer) {
        lowest = std::numeric_limits<qint32>::min();
        highest = std::numeric_limits<qint32>::max();
    }
    if (number < lowest || number > highest)
        throw DataSetError::outOfRange(QString::number(number), fieldName, QString::number(lowest),
                                       QString::number(highest));
}

} // namespace

Value FieldValue::normalised(FieldType type, int size, int scale, const Value &value,
                             const QString &fieldName)
{
    if (value.isNull())
        return value;
    if (value.type() == Value::Type::String && !isTextType(type) && type != FieldType::Blob)
        return normalised(type, size, scale, fromText(type, scale, value.toString()), fieldName);
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
        return Value(size > 0 ? value.toString().left(size) : value.toString());
    case FieldType::Memo:
        return Value(value.toString());
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        checkIntegerRange(type, value.toInt64(), fieldName);
        return Value(value.toInt64());
    case FieldType::Boolean:
        return Value(qint64(value.toInt64() != 0 ? 1 : 0));
    case FieldType::Float:
        return Value(value.toDouble());
    case FieldType::Decimal:
        return Value(value.toDecimal().rescaled(scale));
    case FieldType::Date:
        return Value(value.type() == Value::Type::DateTime ? value.toDateTime().date()
                                                           : value.toDate());
    case FieldType::Time:
        return Value(value.toTime());
    case FieldType::DateTime:
        if (value.type() == Value::Type::Date)
            return Value(QDateTime(value.toDate(), QTime(0, 0), Qt::UTC));
        return Value(value.toDateTime());
    case FieldType::Blob:
        return Value(value.toBytes());
    }
    return value;
}

QString FieldValue::toText(FieldType type, const Value &value)
{
    if (value.isNull())
        return QString();
    switch (type) {
    case FieldType::Boolean:
        return ValueText::boolean(value.toInt64() != 0);
    case FieldType::Float:
        return ValueText::floating(value.toDouble());
    case FieldType::Decimal:
        return ValueText::decimal(value.toDecimal());
    case FieldType::Date:
        return ValueText::date(value.toDate());
    case FieldType::Time:
        return ValueText::time(value.toTime());
    case FieldType::DateTime:
        return ValueText::dateTime(value.toDateTime());
    default:
        return value.toString();
    }
}

Value FieldValue::fromText(FieldType type, int scale, const QString &text)
{
    if (text.isEmpty() && !isTextType(type))
        return Value();
    if (isIntegerType(type))
        return integerFromText(text);
    switch (type) {
    case FieldType::Float:
        return floatFromText(text);
    case FieldType::Decimal:
        return decimalFromText(text, scale);
    case FieldType::Date:
        return Value(dateFromText(text));
    case FieldType::Time:
        return Value(timeFromText(text));
    case FieldType::DateTime:
        return dateTimeFromText(text);
    case FieldType::Boolean:
        return booleanFromText(text);
    case FieldType::Blob:
        return Value(Windows1252::encode(text));
    default:
        return Value(text);
    }
}

int FieldValue::compare(const Value &left, const Value &right, bool ignoreCase)
{
    if (left.isNull() || right.isNull())
        return left.isNull() == right.isNull() ? 0 : (left.isNull() ? -1 : 1);
    switch (left.type()) {
    case Value::Type::Int64:
    case Value::Type::Decimal: {
        const auto order = left.toDecimal() <=> right.toDecimal();
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    case Value::Type::Double:
        return left.toDouble() < right.toDouble() ? -1 : (left.toDouble() > right.toDouble());
    case Value::Type::Date:
        return left.toDate() < right.toDate() ? -1 : (left.toDate() > right.toDate());
    case Value::Type::Time:
        return left.toTime() < right.toTime() ? -1 : (left.toTime() > right.toTime());
    case Value::Type::DateTime:
        return left.toDateTime() < right.toDateTime() ? -1
                                                      : (left.toDateTime() > right.toDateTime());
    case Value::Type::Bytes:
        return left.toBytes().compare(right.toBytes());
    default:
        return QString::compare(left.toString(), right.toString(),
                                ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
}
