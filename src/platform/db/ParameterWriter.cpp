#include "platform/db/ParameterWriter.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/FbStatus.h"
#include "platform/db/FbTypes.h"
#include "platform/text/Windows1252.h"

#include <algorithm>
#include <cstring>

using namespace Firebird;
using FbApi::FbRef;
using FbApi::StatusWrapper;

namespace {

constexpr unsigned CharSetNone = 0;
constexpr unsigned MaxSegmentLength = 32768;

template<typename T>
void store(unsigned char *target, const T &value)
{
    std::memcpy(target, &value, sizeof value);
}

} // namespace

ParameterWriter::ParameterWriter(IMessageMetadata *described, const std::vector<Value> &values,
                                 IAttachment *attachment, ITransaction *transaction)
    : m_attachment(attachment)
    , m_transaction(transaction)
{
    StatusWrapper status;
    const unsigned count = described->getCount(&status);
    if (values.size() < count)
        throw DatabaseError(QStringLiteral("Parameter %1 has no value").arg(values.size() + 1));
    FbRef<IMetadataBuilder> builder(described->getBuilder(&status));
    std::vector<Layout> layouts;
    for (unsigned index = 0; index < count; ++index) {
        const Layout declared {
                described->getType(&status, index), described->getSubType(&status, index),
                described->getScale(&status, index), described->getLength(&status, index),
                described->getCharSet(&status, index)};
        const Layout layout = layoutFor(values[index], declared);
        builder->setType(&status, index, layout.type);
        builder->setSubType(&status, index, layout.subType);
        builder->setScale(&status, index, layout.scale);
        builder->setLength(&status, index, layout.length);
        builder->setCharSet(&status, index, layout.charSet);
        layouts.push_back(layout);
    }
    m_metadata.reset(builder->getMetadata(&status));
    m_buffer.assign(m_metadata->getMessageLength(&status), 0);
    for (unsigned index = 0; index < count; ++index)
        write(index, values[index], layouts[index]);
}

ParameterWriter::Layout ParameterWriter::layoutFor(const Value &value, const Layout &described)
{
    switch (value.type()) {
    case Value::Type::Null:
        return described;
    case Value::Type::Int64:
        return {SQL_INT64, 0, 0, sizeof(qint64), CharSetNone};
    case Value::Type::Decimal:
        return {SQL_INT64, 0, -value.toDecimal().scale(), sizeof(qint64), CharSetNone};
    case Value::Type::Double:
        return {SQL_DOUBLE, 0, 0, sizeof(double), CharSetNone};
    case Value::Type::Date:
        return {SQL_TYPE_DATE, 0, 0, sizeof(ISC_DATE), CharSetNone};
    case Value::Type::Time:
        return {SQL_TYPE_TIME, 0, 0, sizeof(ISC_TIME), CharSetNone};
    case Value::Type::DateTime:
        return {SQL_TIMESTAMP, 0, 0, sizeof(ISC_TIMESTAMP), CharSetNone};
    case Value::Type::String:
    case Value::Type::Bytes:
        break;
    }
    if (described.type == SQL_BLOB)
        return described;
    const unsigned length = unsigned(std::max<qsizetype>(value.toBytes().size(), 1));
    const unsigned charSet
            = value.type() == Value::Type::String ? FbTypes::CharSetWin1252 : CharSetNone;
    return {SQL_VARYING, 0, 0, length, charSet};
}

void ParameterWriter::write(unsigned index, const Value &value, const Layout &layout)
{
    StatusWrapper status;
    unsigned char *data = m_buffer.data() + m_metadata->getOffset(&status, index);
    unsigned char *nullFlag = m_buffer.data() + m_metadata->getNullOffset(&status, index);
    store<short>(nullFlag, value.isNull() ? -1 : 0);
    switch (value.type()) {
    case Value::Type::Null:
        return;
    case Value::Type::Int64:
        return store<qint64>(data, value.toInt64());
    case Value::Type::Decimal:
        return store<qint64>(data, value.toDecimal().scaledValue());
    case Value::Type::Double:
        return store<double>(data, value.toDouble());
    case Value::Type::Date:
        return store<ISC_DATE>(data, FbTypes::toIscDate(value.toDate()));
    case Value::Type::Time:
        return store<ISC_TIME>(data, FbTypes::toIscTime(value.toTime()));
    case Value::Type::DateTime: {
        const QDateTime stamp = value.toDateTime();
        return store<ISC_TIMESTAMP>(
                data, {FbTypes::toIscDate(stamp.date()), FbTypes::toIscTime(stamp.time())});
    }
    case Value::Type::String:
    case Value::Type::Bytes:
        break;
    }
    const QByteArray bytes = value.toBytes();
    if (layout.type == SQL_BLOB)
        return store<ISC_QUAD>(data, createBlob(bytes));
    store<ISC_USHORT>(data, ISC_USHORT(bytes.size()));
    std::memcpy(data + sizeof(ISC_USHORT), bytes.constData(), size_t(bytes.size()));
}

ISC_QUAD ParameterWriter::createBlob(const QByteArray &bytes)
{
    StatusWrapper status;
    ISC_QUAD id {};
    FbRef<IBlob> blob(m_attachment->createBlob(&status, m_transaction, &id, 0, nullptr));
    for (qsizetype start = 0; start < bytes.size(); start += MaxSegmentLength) {
        const qsizetype length = std::min<qsizetype>(MaxSegmentLength, bytes.size() - start);
        blob->putSegment(&status, unsigned(length), bytes.constData() + start);
    }
    blob->close(&status);
    blob.forget();
    return id;
}
