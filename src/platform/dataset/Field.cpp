#include "Field.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/FieldValue.h"

Field::Field(ClientDataSet &dataSet, int index, FieldDef definition)
    : m_dataSet(&dataSet)
    , m_index(index)
    , m_definition(std::move(definition))
{ }

Value Field::AsValue() const
{
    return m_dataSet->fieldValue(m_index);
}

void Field::SetValue(const Value &value)
{
    m_dataSet->setFieldValue(m_index, value);
}

Value Field::OldValue() const
{
    return m_dataSet->oldFieldValue(m_index);
}

QString Field::AsString() const
{
    return FieldValue::toText(m_definition.type, AsValue());
}

void Field::SetAsString(const QString &text)
{
    SetValue(FieldValue::fromText(m_definition.type, m_definition.scale, text));
}

int Field::AsInteger() const
{
    return AsValue().toInt();
}

void Field::SetAsInteger(int value)
{
    SetValue(Value(qint64(value)));
}

qint64 Field::AsLargeInt() const
{
    return AsValue().toInt64();
}

void Field::SetAsLargeInt(qint64 value)
{
    SetValue(Value(value));
}

double Field::AsFloat() const
{
    return AsValue().toDouble();
}

void Field::SetAsFloat(double value)
{
    SetValue(Value(value));
}

Decimal Field::AsDecimal() const
{
    return AsValue().toDecimal();
}

void Field::SetAsDecimal(const Decimal &value)
{
    SetValue(Value(value));
}

QDate Field::AsDate() const
{
    const Value value = AsValue();
    return value.type() == Value::Type::DateTime ? value.toDateTime().date() : value.toDate();
}

void Field::SetAsDate(const QDate &value)
{
    if (m_definition.type == FieldType::DateTime)
        SetValue(Value(QDateTime(value, QTime(0, 0), Qt::UTC)));
    else
        SetValue(Value(value));
}

QDateTime Field::AsDateTime() const
{
    const Value value = AsValue();
    if (value.type() == Value::Type::Date)
        return QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
    return value.toDateTime();
}

void Field::SetAsDateTime(const QDateTime &value)
{
    SetValue(Value(value));
}

bool Field::AsBoolean() const
{
    return AsValue().toInt64() != 0;
}

void Field::SetAsBoolean(bool value)
{
    SetValue(Value(qint64(value ? 1 : 0)));
}

QByteArray Field::AsBytes() const
{
    return AsValue().toBytes();
}

void Field::SetAsBytes(const QByteArray &value)
{
    SetValue(Value(value));
}

bool Field::IsNull() const
{
    return AsValue().isNull();
}

void Field::Clear()
{
    SetValue(Value());
}
