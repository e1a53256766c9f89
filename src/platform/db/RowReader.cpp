#include "platform/db/RowReader.h"

#include "platform/db/FbRef.h"
#include "platform/db/FbStatus.h"
#include "platform/db/FbTypes.h"
#include "platform/text/Windows1252.h"

#include <algorithm>
#include <cstring>

using namespace Firebird;
using FbApi::FbRef;
using FbApi::StatusWrapper;

namespace {

template<typename T>
T load(const unsigned char *data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

unsigned bytesPerCharacter(unsigned charSet)
{
    switch (charSet) {
    case FbTypes::CharSetUnicodeFss:
        return 3;
    case FbTypes::CharSetUtf8:
        return 4;
    default:
        return 1;
    }
}

bool isExactNumeric(unsigned type, int subType, int scale)
{
    const bool integer = type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64;
    return integer && (scale != 0 || subType == 1 || subType == 2);
}

ColumnType columnType(unsigned type, int subType, int scale)
{
    if (isExactNumeric(type, subType, scale))
        return ColumnType::Numeric;
    switch (type) {
    case SQL_SHORT:
        return ColumnType::SmallInt;
    case SQL_LONG:
        return ColumnType::Integer;
    case SQL_INT64:
        return ColumnType::BigInt;
    case SQL_FLOAT:
        return ColumnType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnType::Double;
    case SQL_TYPE_DATE:
        return ColumnType::Date;
    case SQL_TYPE_TIME:
        return ColumnType::Time;
    case SQL_TIMESTAMP:
        return ColumnType::Timestamp;
    case SQL_TEXT:
        return ColumnType::Char;
    case SQL_BLOB:
        return subType == 1 ? ColumnType::TextBlob : ColumnType::Blob;
    case SQL_BOOLEAN:
        return ColumnType::Boolean;
    default:
        return ColumnType::VarChar;
    }
}

} // namespace

RowReader::RowReader(IMessageMetadata *metadata)
{
    StatusWrapper status;
    const unsigned count = metadata->getCount(&status);
    for (unsigned index = 0; index < count; ++index) {
        Slot slot;
        slot.type = metadata->getType(&status, index);
        slot.subType = metadata->getSubType(&status, index);
        slot.scale = metadata->getScale(&status, index);
        slot.length = metadata->getLength(&status, index);
        slot.charSet = metadata->getCharSet(&status, index) & 0xFF;
        slot.offset = metadata->getOffset(&status, index);
        slot.nullOffset = metadata->getNullOffset(&status, index);
        m_slots.push_back(slot);
        m_columns.push_back(describe(metadata, index, slot));
    }
    m_messageLength = metadata->getMessageLength(&status);
}

ColumnInfo RowReader::describe(IMessageMetadata *metadata, unsigned index, const Slot &slot)
{
    StatusWrapper status;
    ColumnInfo column;
    column.name = QString::fromUtf8(metadata->getAlias(&status, index));
    column.relation = QString::fromUtf8(metadata->getRelation(&status, index));
    // An expression reports a made-up field name ("ADD", "COUNT") and no relation.
    if (!column.relation.isEmpty()) {
        column.field = QString::fromUtf8(metadata->getField(&status, index));
        column.fromTable = true;
    }
    column.type = columnType(slot.type, slot.subType, slot.scale);
    const bool isText = slot.type == SQL_TEXT || slot.type == SQL_VARYING;
    column.size = int(isText ? slot.length / bytesPerCharacter(slot.charSet) : slot.length);
    column.scale = -slot.scale;
    column.nullable = metadata->isNullable(&status, index);
    return column;
}

bool RowReader::readsRelations() const
{
    return std::any_of(m_columns.begin(), m_columns.end(),
                       [](const ColumnInfo &column) { return column.fromTable; });
}

void RowReader::markProcedureOutputs(const QSet<QString> &procedureNames)
{
    for (ColumnInfo &column : m_columns) {
        if (procedureNames.contains(column.relation))
            column.fromTable = false;
    }
}

Value RowReader::value(const unsigned char *message, int column, IAttachment *attachment,
                       ITransaction *transaction) const
{
    const Slot &slot = m_slots.at(column);
    if (load<short>(message + slot.nullOffset) != 0)
        return Value();
    const unsigned char *data = message + slot.offset;
    switch (slot.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        return textValue(textBytes(data, slot), slot.charSet);
    case SQL_FLOAT:
        return Value(double(load<float>(data)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Value(load<double>(data));
    case SQL_TYPE_DATE:
        return Value(FbTypes::toQDate(load<ISC_DATE>(data)));
    case SQL_TYPE_TIME:
        return Value(FbTypes::toQTime(load<ISC_TIME>(data)));
    case SQL_TIMESTAMP: {
        const auto stamp = load<ISC_TIMESTAMP>(data);
        return Value(QDateTime(FbTypes::toQDate(stamp.timestamp_date),
                               FbTypes::toQTime(stamp.timestamp_time), Qt::UTC));
    }
    case SQL_BOOLEAN:
        return Value(qint64(*data != 0));
    case SQL_BLOB: {
        const QByteArray bytes = readBlob(load<ISC_QUAD>(data), attachment, transaction);
        if (slot.subType == 1)
            return textValue(bytes, slot.charSet);
        return Value(bytes);
    }
    default:
        return number(data, slot);
    }
}

bool RowReader::isNull(const unsigned char *message, int column) const
{
    return load<short>(message + m_slots.at(column).nullOffset) != 0;
}

qint64 RowReader::integer(const unsigned char *message, int column) const
{
    const Slot &slot = m_slots.at(column);
    return storedInteger(message + slot.offset, slot);
}

Decimal RowReader::decimal(const unsigned char *message, int column) const
{
    const Slot &slot = m_slots.at(column);
    return Decimal(storedInteger(message + slot.offset, slot), -slot.scale);
}

QDate RowReader::date(const unsigned char *message, int column) const
{
    return FbTypes::toQDate(load<ISC_DATE>(message + m_slots.at(column).offset));
}

QString RowReader::text(const unsigned char *message, int column) const
{
    const Slot &slot = m_slots.at(column);
    return decodedText(textBytes(message + slot.offset, slot), slot.charSet);
}

QByteArrayView RowReader::textBytes(const unsigned char *data, const Slot &slot)
{
    const auto *bytes = reinterpret_cast<const char *>(data);
    if (slot.type == SQL_VARYING)
        return QByteArrayView(bytes + sizeof(ISC_USHORT), qsizetype(load<ISC_USHORT>(data)));
    return QByteArrayView(bytes, qsizetype(slot.length));
}

QString RowReader::decodedText(QByteArrayView bytes, unsigned charSet)
{
    if (charSet == FbTypes::CharSetUnicodeFss || charSet == FbTypes::CharSetUtf8)
        return QString::fromUtf8(bytes);
    return Windows1252::decode(bytes);
}

Value RowReader::textValue(QByteArrayView bytes, unsigned charSet)
{
    if (charSet == FbTypes::CharSetOctets)
        return Value(bytes.toByteArray());
    return Value(decodedText(bytes, charSet));
}

qint64 RowReader::storedInteger(const unsigned char *data, const Slot &slot)
{
    switch (slot.type) {
    case SQL_SHORT:
        return load<qint16>(data);
    case SQL_LONG:
        return load<qint32>(data);
    case SQL_INT64:
        return load<qint64>(data);
    default:
        return 0;
    }
}

Value RowReader::number(const unsigned char *data, const Slot &slot)
{
    const bool integer = slot.type == SQL_SHORT || slot.type == SQL_LONG || slot.type == SQL_INT64;
    if (!integer)
        return Value();
    const qint64 stored = storedInteger(data, slot);
    if (isExactNumeric(slot.type, slot.subType, slot.scale))
        return Value(Decimal(stored, -slot.scale));
    return Value(stored);
}

QByteArray RowReader::readBlob(const ISC_QUAD &blobId, IAttachment *attachment,
                               ITransaction *transaction)
{
    StatusWrapper status;
    ISC_QUAD id = blobId;
    FbRef<IBlob> blob(attachment->openBlob(&status, transaction, &id, 0, nullptr));
    QByteArray bytes;
    char segment[32768];
    for (;;) {
        unsigned length = 0;
        const int result = blob->getSegment(&status, sizeof segment, segment, &length);
        if (result != IStatus::RESULT_OK && result != IStatus::RESULT_SEGMENT)
            break;
        bytes.append(segment, qsizetype(length));
    }
    blob->close(&status);
    blob.forget();
    return bytes;
}
