#pragma once

#include "platform/dataset/DataPacket.h"
#include "platform/db/ColumnInfo.h"
#include "platform/db/NamedStatement.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Connection;
class Field;
class Query;
enum class UpdateMode;

// The source of a client dataset that reads from a database: a SELECT with ":NAME" parameters,
// run on a connection, fetched whole or in packets. It remembers what the statement's metadata
// tells about each column (table and column read, primary key) so that changes can be applied
// back. Between packets the statement's cursor stays open (outside an explicit transaction in
// a transaction of its own) until the last row was read or closeCursor() is called.
class DataSetProvider
{
public:
    DataSetProvider();
    ~DataSetProvider();

    void setConnection(Connection *connection) { m_connection = connection; }
    Connection *connection() const { return m_connection; }
    void setCommandText(const QString &sql) { m_statement.sql = sql; }
    const QString &commandText() const { return m_statement.sql; }
    void setParam(const QString &name, const Value &value);
    void setTableName(const QString &tableName) { m_tableName = tableName.toUpper(); }
    // The explicit table, else the table of the first column that reads one.
    QString tableName() const;
    void setUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    UpdateMode updateMode() const { return m_updateMode; }
    void setKeyFields(const QStringList &fieldNames) { m_keyFields = fieldNames; }

    bool canFetch() const { return m_connection && !m_statement.sql.trimmed().isEmpty(); }
    // Runs the statement and returns the fields and rows. The data fields are the statement's
    // columns, or, when definitions holds data fields (persistent fields), those fields, each
    // read from the column of its name; calculated and lookup definitions follow. Throws
    // DataSetError when a persistent field has no column or a column of another kind.
    // packetRecords > 0 reads only that many rows; the rest come through fetchRows().
    DataPacket fetch(const std::vector<FieldDef> &definitions, const QString &dataSetName,
                     int packetRecords = -1);
    // The next count rows of the statement fetch() ran (all the rest for count < 0), with the
    // fields fetch() returned.
    std::vector<DataSetRow> fetchRows(const std::vector<FieldDef> &fields, int count);
    bool hasMoreRows() const { return m_cursor != nullptr; }
    void closeCursor();
    // Sets the key flag of the fields: the named key fields, else the table's primary key.
    void markKeyFields(const std::vector<std::unique_ptr<Field>> &fields) const;
    // The column of tableName() a field writes to; empty when it writes none.
    QString columnOf(int fieldIndex) const;

private:
    QStringList primaryKeyColumns(const QString &tableName) const;
    int columnFor(const FieldDef &definition, const QString &dataSetName) const;
    std::vector<FieldDef> mapFields(const std::vector<FieldDef> &definitions,
                                    const QString &dataSetName);
    static std::vector<DataSetRow> readRows(Query &cursor, const std::vector<int> &fieldColumns,
                                            const std::vector<FieldDef> &fields, int count,
                                            bool &exhausted);
    static DataSetRow readRow(const Query &cursor, const std::vector<int> &fieldColumns,
                              const std::vector<FieldDef> &fields);

    Connection *m_connection = nullptr;
    NamedStatement m_statement;
    QString m_tableName;
    UpdateMode m_updateMode;
    QStringList m_keyFields;
    std::vector<ColumnInfo> m_columns;
    // Column of each field, -1 for calculated and lookup fields.
    std::vector<int> m_fieldColumns;
    QStringList m_primaryKey;
    // The open statement while rows are left to fetch. Shared with the read in progress, which
    // keeps it while the engine works: an event handled meanwhile may close the dataset.
    std::shared_ptr<Query> m_cursor;
};
