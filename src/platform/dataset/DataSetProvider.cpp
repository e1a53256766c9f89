#include "DataSetProvider.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/FieldValue.h"
#include "platform/db/Query.h"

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

// The engine calls run on a statement and a column map of this read's own: an event handled
// while one of them waits (a screen opened over a read in progress) may close this dataset or
// read it again, which must neither free the statement under the call nor change what this read
// maps its rows by. The read that ends last leaves its state, as its rows are what the dataset
// then holds.
DataPacket DataSetProvider::fetch(const std::vector<FieldDef> &definitions,
                                  const QString &dataSetName, int packetRecords)
{
    closeCursor();
    const PositionalStatement statement = m_statement.positional();
    auto cursor = std::make_shared<Query>(*m_connection, statement.sql);
    cursor->bindAll(statement.values);
    cursor->execute();
    m_columns = cursor->columns();
    DataPacket packet;
    packet.fields = mapFields(definitions, dataSetName);
    const std::vector<ColumnInfo> columns = m_columns;
    const std::vector<int> fieldColumns = m_fieldColumns;
    const QString table = tableName();
    bool exhausted = false;
    packet.rows = readRows(*cursor, fieldColumns, packet.fields,
                           packetRecords > 0 ? packetRecords : -1, exhausted);
    if (exhausted)
        cursor.reset();
    const QStringList primaryKey = table.isEmpty() ? QStringList() : primaryKeyColumns(table);
    m_columns = columns;
    m_fieldColumns = fieldColumns;
    m_primaryKey = primaryKey;
    m_cursor = std::move(cursor);
    return packet;
}

std::vector<DataSetRow> DataSetProvider::fetchRows(const std::vector<FieldDef> &fields, int count)
{
    if (!m_cursor)
        return {};
    const std::shared_ptr<Query> cursor = m_cursor;
    const std::vector<int> fieldColumns = m_fieldColumns;
    bool exhausted = false;
    std::vector<DataSetRow> rows = readRows(*cursor, fieldColumns, fields, count, exhausted);
    if (exhausted && m_cursor == cursor)
        closeCursor();
    return rows;
}

// Up to count rows (every row left for count < 0); exhausted tells whether the last was read.
std::vector<DataSetRow> DataSetProvider::readRows(Query &cursor,
                                                  const std::vector<int> &fieldColumns,
                                                  const std::vector<FieldDef> &fields, int count,
                                                  bool &exhausted)
{
    std::vector<DataSetRow> rows;
    while (count < 0 || int(rows.size()) < count) {
        if (!cursor.next()) {
            exhausted = true;
            break;
        }
        rows.push_back(readRow(cursor, fieldColumns, fields));
    }
    return rows;
}

DataSetRow DataSetProvider::readRow(const Query &cursor, const std::vector<int> &fieldColumns,
                                    const std::vector<FieldDef> &fields)
{
    DataSetRow row;
    row.values.resize(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef &definition = fields[i];
        if (fieldColumns[i] >= 0)
            row.values[i] = FieldValue::normalised(definition.type, 0, definition.scale,
                                                   cursor.value(fieldColumns[i]), definition.name);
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
