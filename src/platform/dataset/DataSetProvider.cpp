#include "DataSetProvider.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/FieldValue.h"
#include "platform/db/Query.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

FieldType fieldTypeOf(ColumnType type)
{
    switch (type) {
    case ColumnType::SmallInt:
        return FieldType::SmallInt;
    case ColumnType::Integer:
        return FieldType::Integer;
    case ColumnType::BigInt:
        return FieldType::LargeInt;
    case ColumnType::Numeric:
        return FieldType::Decimal;
    case ColumnType::Float:
    case ColumnType::Double:
        return FieldType::Float;
    case ColumnType::Date:
        return FieldType::Date;
    case ColumnType::Time:
        return FieldType::Time;
    case ColumnType::Timestamp:
        return FieldType::DateTime;
    case ColumnType::Char:
        return FieldType::FixedChar;
    case ColumnType::VarChar:
        return FieldType::String;
    case ColumnType::Blob:
        return FieldType::Blob;
    case ColumnType::TextBlob:
        return FieldType::Memo;
    case ColumnType::Boolean:
        return FieldType::Boolean;
    }
    return FieldType::String;
}

FieldDef fieldDefOf(const ColumnInfo &column)
{
    const FieldType type = fieldTypeOf(column.type);
    const bool sized = type == FieldType::String || type == FieldType::FixedChar;
    return FieldDef {.name = column.name,
                     .type = type,
                     .size = sized ? column.size : 0,
                     .scale = column.scale,
                     .required = !column.nullable};
}

// Kinds of field whose values convert into each other without loss of meaning.
enum class TypeFamily { Text, Number, Date, Time, Binary };

TypeFamily familyOf(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        return TypeFamily::Text;
    case FieldType::Date:
    case FieldType::DateTime:
        return TypeFamily::Date;
    case FieldType::Time:
        return TypeFamily::Time;
    case FieldType::Blob:
        return TypeFamily::Binary;
    default:
        return TypeFamily::Number;
    }
}

} // namespace

DataSetProvider::DataSetProvider()
    : m_updateMode(UpdateMode::AllFields)
{ }

DataSetProvider::~DataSetProvider() = default;

void DataSetProvider::setParam(const QString &name, const Value &value)
{
    m_statement.setParam(name, value);
}

QString DataSetProvider::tableName() const
{
    if (!m_tableName.isEmpty())
        return m_tableName;
    for (const ColumnInfo &column : m_columns) {
        if (column.isTableColumn())
            return column.relation.toUpper();
    }
    return QString();
}

DataPacket DataSetProvider::fetch(const std::vector<FieldDef> &definitions,
                                  const QString &dataSetName, int packetRecords)
{
    closeCursor();
    // A statement that failed on the way keeps no cursor open.
    auto closeOnError = qScopeGuard([this] { closeCursor(); });
    const PositionalStatement statement = m_statement.positional();
    m_cursor = std::make_unique<Query>(*m_connection, statement.sql);
    m_cursor->bindAll(statement.values);
    m_cursor->execute();
    m_columns = m_cursor->columns();
    DataPacket packet;
    packet.fields = mapFields(definitions, dataSetName);
    packet.rows = fetchRows(packet.fields, packetRecords > 0 ? packetRecords : -1);
    const QString table = tableName();
    m_primaryKey = table.isEmpty() ? QStringList() : primaryKeyColumns(table);
    closeOnError.dismiss();
    return packet;
}

std::vector<DataSetRow> DataSetProvider::fetchRows(const std::vector<FieldDef> &fields, int count)
{
    std::vector<DataSetRow> rows;
    while (m_cursor && (count < 0 || int(rows.size()) < count)) {
        if (!m_cursor->next()) {
            closeCursor();
            break;
        }
        rows.push_back(readRow(fields));
    }
    return rows;
}

DataSetRow DataSetProvider::readRow(const std::vector<FieldDef> &fields) const
{
    DataSetRow row;
    row.values.resize(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef &definition = fields[i];
        if (m_fieldColumns[i] >= 0)
            row.values[i]
                    = FieldValue::normalised(definition.type, 0, definition.scale,
                                             m_cursor->value(m_fieldColumns[i]), definition.name);
    }
    return row;
}

void DataSetProvider::closeCursor()
{
    m_cursor.reset();
}

std::vector<FieldDef> DataSetProvider::mapFields(const std::vector<FieldDef> &definitions,
                                                 const QString &dataSetName)
{
    const bool persistent
            = std::any_of(definitions.begin(), definitions.end(), [](const FieldDef &definition) {
                  return definition.kind == FieldKind::Data;
              });
    std::vector<FieldDef> fields;
    m_fieldColumns.clear();
    for (int column = 0; !persistent && column < int(m_columns.size()); ++column) {
        fields.push_back(fieldDefOf(m_columns[column]));
        m_fieldColumns.push_back(column);
    }
    for (const FieldDef &definition : definitions) {
        fields.push_back(definition);
        m_fieldColumns.push_back(
                definition.kind == FieldKind::Data ? columnFor(definition, dataSetName) : -1);
    }
    return fields;
}

int DataSetProvider::columnFor(const FieldDef &definition, const QString &dataSetName) const
{
    for (int column = 0; column < int(m_columns.size()); ++column) {
        if (m_columns[column].name.compare(definition.name, Qt::CaseInsensitive) != 0)
            continue;
        if (familyOf(fieldTypeOf(m_columns[column].type)) != familyOf(definition.type))
            throw DataSetError::fieldTypeMismatch(dataSetName, definition.name);
        return column;
    }
    throw DataSetError::fieldNotFound(dataSetName, definition.name);
}

QStringList DataSetProvider::primaryKeyColumns(const QString &tableName) const
{
    Query query(*m_connection,
                QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                               "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                               "WHERE C.RDB$RELATION_NAME = ? "
                               "AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
    query.bind(0, Value(tableName));
    query.execute();
    QStringList columns;
    while (query.next())
        columns.append(query.value(0).toString());
    return columns;
}

QString DataSetProvider::columnOf(int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= int(m_fieldColumns.size())
        || m_fieldColumns[fieldIndex] < 0)
        return QString();
    const ColumnInfo &column = m_columns[m_fieldColumns[fieldIndex]];
    if (!column.isTableColumn() || column.relation.compare(tableName(), Qt::CaseInsensitive) != 0)
        return QString();
    return column.field.toUpper();
}

void DataSetProvider::markKeyFields(const std::vector<std::unique_ptr<Field>> &fields) const
{
    for (const auto &field : fields) {
        if (!m_keyFields.isEmpty()) {
            field->SetKey(m_keyFields.contains(field->FieldName(), Qt::CaseInsensitive));
            continue;
        }
        const QString column = columnOf(field->Index());
        if (!column.isEmpty())
            field->SetKey(m_primaryKey.contains(column, Qt::CaseInsensitive));
    }
}
