#include "platform/report/ClientDataSetPipeline.h"

#include "platform/dataset/ClientDataSet.h"

namespace {

QVariant toVariant(const Value &value)
{
    switch (value.type()) {
    case Value::Type::Null:
        return {};
    case Value::Type::Int64:
        return value.toInt64();
    case Value::Type::Decimal:
        return QVariant::fromValue(value.toDecimal());
    case Value::Type::Double:
        return value.toDouble();
    case Value::Type::Date:
        return value.toDate();
    case Value::Type::Time:
        return value.toTime();
    case Value::Type::DateTime:
        return value.toDateTime();
    case Value::Type::String:
        return value.toString();
    case Value::Type::Bytes:
        return value.toBytes();
    }
    return {};
}

} // namespace

ClientDataSetPipeline::ClientDataSetPipeline(ClientDataSet &dataSet)
    : m_dataSet(dataSet)
{ }

void ClientDataSetPipeline::first()
{
    m_dataSet.First();
}

void ClientDataSetPipeline::next()
{
    m_dataSet.Next();
}

bool ClientDataSetPipeline::eof() const
{
    return m_dataSet.Eof();
}

int ClientDataSetPipeline::recordCount() const
{
    return m_dataSet.RecordCount();
}

QStringList ClientDataSetPipeline::fieldNames() const
{
    QStringList names;
    for (int index = 0; index < m_dataSet.FieldCount(); ++index)
        names.append(m_dataSet.Fields(index).FieldName());
    return names;
}

QVariant ClientDataSetPipeline::value(const QString &fieldName) const
{
    const Field *field = m_dataSet.FindField(fieldName);
    return field ? toVariant(field->AsValue()) : QVariant();
}
