#include "XmlDataPacket.h"

#include "platform/dataset/DataSetError.h"
#include "platform/text/Windows1252.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

enum RowStateBits { OriginalRow = 1, DeletedRow = 2, InsertedRow = 4, ModifiedRow = 8 };

const QString dateFormat = QStringLiteral("yyyyMMdd");
const QString timeFormat = QStringLiteral("HH:mm:sszzz");

struct TypeAttributes
{
    QString fieldType;
    QString subType;
    bool hasWidth = false;
};

TypeAttributes typeAttributes(FieldType type)
{
    switch (type) {
    case FieldType::String:
        return {QStringLiteral("string"), {}, true};
    case FieldType::FixedChar:
        return {QStringLiteral("string"), QStringLiteral("FixedChar"), true};
    case FieldType::SmallInt:
        return {QStringLiteral("i2")};
    case FieldType::Integer:
        return {QStringLiteral("i4")};
    case FieldType::LargeInt:
        return {QStringLiteral("i8")};
    case FieldType::Float:
        return {QStringLiteral("r8")};
    case FieldType::Decimal:
        return {QStringLiteral("fixed"), {}, true};
    case FieldType::Date:
        return {QStringLiteral("date")};
    case FieldType::Time:
        return {QStringLiteral("time")};
    case FieldType::DateTime:
        return {QStringLiteral("dateTime")};
    case FieldType::Boolean:
        return {QStringLiteral("boolean")};
    case FieldType::Memo:
        return {QStringLiteral("bin.hex"), QStringLiteral("Text")};
    case FieldType::Blob:
        return {QStringLiteral("bin.hex"), QStringLiteral("Binary")};
    }
    return {};
}

FieldType fieldTypeOf(const QString &fieldType, const QString &subType)
{
    static const QStringList integers = {QStringLiteral("i1"), QStringLiteral("ui1"),
                                         QStringLiteral("i2"), QStringLiteral("ui2")};
    if (fieldType == QLatin1String("string") || fieldType == QLatin1String("string.uni"))
        return subType == QLatin1String("FixedChar") ? FieldType::FixedChar : FieldType::String;
    if (integers.contains(fieldType))
        return FieldType::SmallInt;
    if (fieldType == QLatin1String("i4") || fieldType == QLatin1String("ui4"))
        return FieldType::Integer;
    if (fieldType == QLatin1String("i8"))
        return FieldType::LargeInt;
    if (fieldType == QLatin1String("r8"))
        return FieldType::Float;
    if (fieldType == QLatin1String("fixed") || fieldType == QLatin1String("fixedFMT"))
        return FieldType::Decimal;
    if (fieldType == QLatin1String("date"))
        return FieldType::Date;
    if (fieldType == QLatin1String("time"))
        return FieldType::Time;
    if (fieldType == QLatin1String("dateTime") || fieldType == QLatin1String("SQLdateTime"))
        return FieldType::DateTime;
    if (fieldType == QLatin1String("boolean"))
        return FieldType::Boolean;
    if (fieldType == QLatin1String("bin.hex"))
        return subType.contains(QLatin1String("Text")) ? FieldType::Memo : FieldType::Blob;
    throw DataSetError::invalidDataPacket(QStringLiteral("unknown field type %1").arg(fieldType));
}

QString valueText(FieldType type, const Value &value)
{
    switch (type) {
    case FieldType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    case FieldType::Decimal:
        return value.toDecimal().toString();
    case FieldType::Date:
        return value.toDate().toString(dateFormat);
    case FieldType::Time:
        return value.toTime().toString(timeFormat);
    case FieldType::DateTime: {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.date().toString(dateFormat) + QLatin1Char('T')
               + dateTime.time().toString(timeFormat);
    }
    case FieldType::Boolean:
        return value.toInt64() != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::Blob:
        return QString::fromLatin1(value.toBytes().toBase64());
    default:
        return value.toString();
    }
}

QTime timeOf(QStringView text)
{
    return QTime::fromString(text.toString(),
                             text.size() > 8 ? timeFormat : QStringLiteral("HH:mm:ss"));
}

Value numberValue(FieldType type, const FieldDef &definition, const QString &text)
{
    bool ok = true;
    Value value;
    if (type == FieldType::Float) {
        value = Value(text.toDouble(&ok));
    } else if (type == FieldType::Decimal) {
        const auto number = Decimal::fromString(text);
        ok = number.has_value();
        value = ok ? Value(number->rescaled(definition.scale)) : Value();
    } else {
        value = Value(text.toLongLong(&ok));
    }
    if (!ok)
        throw DataSetError::invalidFieldValue(text, definition.name);
    return value;
}

Value valueOf(const FieldDef &definition, const QString &text)
{
    switch (definition.type) {
    case FieldType::Date:
        return Value(QDate::fromString(text, dateFormat));
    case FieldType::Time:
        return Value(timeOf(text));
    case FieldType::DateTime:
        return Value(QDateTime(QDate::fromString(text.left(8), dateFormat),
                               timeOf(QStringView(text).mid(9)), Qt::UTC));
    case FieldType::Boolean:
        return Value(qint64(text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0));
    case FieldType::Blob:
        return Value(QByteArray::fromBase64(text.toLatin1()));
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        return Value(text);
    default:
        return numberValue(definition.type, definition, text);
    }
}

void writeField(QXmlStreamWriter &xml, const FieldDef &definition)
{
    const TypeAttributes attributes = typeAttributes(definition.type);
    xml.writeEmptyElement(QStringLiteral("FIELD"));
    xml.writeAttribute(QStringLiteral("attrname"), definition.name);
    xml.writeAttribute(QStringLiteral("fieldtype"), attributes.fieldType);
    if (definition.required)
        xml.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
    if (definition.readOnly)
        xml.writeAttribute(QStringLiteral("readonly"), QStringLiteral("true"));
    if (definition.type == FieldType::Decimal)
        xml.writeAttribute(QStringLiteral("DECIMALS"), QString::number(definition.scale));
    if (!attributes.subType.isEmpty())
        xml.writeAttribute(QStringLiteral("SUBTYPE"), attributes.subType);
    if (attributes.hasWidth) {
        const int width = definition.size > 0 || definition.type != FieldType::Decimal
                                  ? definition.size
                                  : 18;
        xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(width));
    }
}

void writeRow(QXmlStreamWriter &xml, const std::vector<FieldDef> &fields,
              const std::vector<Value> &values, int rowState)
{
    xml.writeEmptyElement(QStringLiteral("ROW"));
    if (rowState != 0)
        xml.writeAttribute(QStringLiteral("RowState"), QString::number(rowState));
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i < values.size() && !values[i].isNull())
            xml.writeAttribute(fields[i].name, valueText(fields[i].type, values[i]));
    }
}

void writeRows(QXmlStreamWriter &xml, const DataPacket &packet)
{
    for (const DataSetRow &row : packet.rows) {
        switch (row.status) {
        case RowStatus::Unchanged:
            writeRow(xml, packet.fields, row.values, 0);
            break;
        case RowStatus::Inserted:
            writeRow(xml, packet.fields, row.values, InsertedRow);
            break;
        case RowStatus::Deleted:
            writeRow(xml, packet.fields, row.original, DeletedRow);
            break;
        case RowStatus::Modified:
            writeRow(xml, packet.fields, row.original, OriginalRow);
            writeRow(xml, packet.fields, row.values, ModifiedRow);
            break;
        }
    }
}

FieldDef readField(const QXmlStreamAttributes &attributes)
{
    FieldDef definition;
    definition.name = attributes.value(QLatin1String("attrname")).toString();
    definition.type = fieldTypeOf(attributes.value(QLatin1String("fieldtype")).toString(),
                                  attributes.value(QLatin1String("SUBTYPE")).toString());
    definition.size = attributes.value(QLatin1String("WIDTH")).toInt();
    definition.scale = attributes.value(QLatin1String("DECIMALS")).toInt();
    definition.required = attributes.value(QLatin1String("required")) == QLatin1String("true");
    definition.readOnly = attributes.value(QLatin1String("readonly")) == QLatin1String("true");
    if (definition.type != FieldType::String && definition.type != FieldType::FixedChar
        && definition.type != FieldType::Decimal)
        definition.size = 0;
    return definition;
}

std::vector<Value> readValues(const std::vector<FieldDef> &fields,
                              const QXmlStreamAttributes &attributes)
{
    std::vector<Value> values(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        if (attributes.hasAttribute(fields[i].name))
            values[i] = valueOf(fields[i], attributes.value(fields[i].name).toString());
    }
    return values;
}

void readRow(DataPacket &packet, const QXmlStreamAttributes &attributes)
{
    const int rowState = attributes.value(QLatin1String("RowState")).toInt();
    std::vector<Value> values = readValues(packet.fields, attributes);
    if ((rowState & ModifiedRow) && !packet.rows.empty()
        && packet.rows.back().status == RowStatus::Modified && packet.rows.back().values.empty()) {
        packet.rows.back().values = std::move(values);
        return;
    }
    DataSetRow row;
    if (rowState & InsertedRow) {
        row.status = RowStatus::Inserted;
        row.values = std::move(values);
    } else if (rowState & DeletedRow) {
        row.status = RowStatus::Deleted;
        row.values = values;
        row.original = std::move(values);
    } else if (rowState & OriginalRow) {
        // The new values follow in the next row.
        row.status = RowStatus::Modified;
        row.original = std::move(values);
    } else {
        row.values = std::move(values);
    }
    packet.rows.push_back(std::move(row));
}

DataPacket readPacket(QXmlStreamReader &xml)
{
    DataPacket packet;
    bool sawPacket = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("DATAPACKET"))
            sawPacket = true;
        else if (name == QLatin1String("FIELD"))
            packet.fields.push_back(readField(xml.attributes()));
        else if (name == QLatin1String("ROW"))
            readRow(packet, xml.attributes());
    }
    if (xml.hasError())
        throw DataSetError::invalidDataPacket(xml.errorString());
    if (!sawPacket)
        throw DataSetError::invalidDataPacket(QStringLiteral("no DATAPACKET element"));
    for (DataSetRow &row : packet.rows) {
        if (row.status == RowStatus::Modified && row.values.empty())
            row.values = row.original;
    }
    return packet;
}

} // namespace

QByteArray XmlDataPacket::write(const DataPacket &packet)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (const FieldDef &definition : packet.fields)
        writeField(xml, definition);
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    writeRows(xml, packet);
    xml.writeEndDocument();
    return bytes;
}

DataPacket XmlDataPacket::read(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    try {
        return readPacket(xml);
    } catch (const DataSetError &) {
        const bool declaresEncoding = bytes.left(100).contains("encoding=");
        if (declaresEncoding || xml.error() != QXmlStreamReader::NotWellFormedError)
            throw;
    }
    QXmlStreamReader ansi(Windows1252::decode(bytes));
    return readPacket(ansi);
}
