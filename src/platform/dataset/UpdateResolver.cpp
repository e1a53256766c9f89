#include "UpdateResolver.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/DataSetProvider.h"
#include "platform/dataset/FieldValue.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

const QString savepointName = QStringLiteral("ZOBRIA_APPLY");

UpdateKind kindOf(const DataSetRow &row)
{
    if (row.status == RowStatus::Inserted)
        return UpdateKind::Insert;
    return row.status == RowStatus::Deleted ? UpdateKind::Delete : UpdateKind::Modify;
}

QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DatabaseError &databaseError) {
        return databaseError.message();
    } catch (const DataSetError &dataSetError) {
        return dataSetError.message();
    } catch (const std::exception &other) {
        return QString::fromLocal8Bit(other.what());
    }
}

} // namespace

UpdateResolver::UpdateResolver(ClientDataSet &dataSet, DataSetProvider &provider)
    : m_dataSet(dataSet)
    , m_provider(provider)
    , m_connection(*provider.connection())
    , m_table(provider.tableName())
{
    if (m_table.isEmpty())
        throw DataSetError::noTable();
}

int UpdateResolver::apply(int maxErrors, const ReconcileHandler &handler)
{
    resolveEarlierApplies();
    const std::vector<DataSetRow *> rows = m_dataSet.changedRows();
    if (rows.empty())
        return 0;
    TransactionGuard guard(m_connection);
    const bool enclosing = !guard.ownsTransaction();
    if (enclosing)
        runStatement(QStringLiteral("SAVEPOINT ") + savepointName);
    std::vector<DataSetRow *> stored;
    int errors = 0;
    try {
        errors = applyRows(rows, maxErrors, handler, stored);
    } catch (...) {
        // The guard rolls back a transaction of its own; the caller's keeps nothing of this apply.
        if (enclosing)
            runStatement(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName);
        throw;
    }
    finish(guard, stored);
    if (!handler && m_firstError)
        std::rethrow_exception(m_firstError);
    return errors;
}

int UpdateResolver::applyRows(const std::vector<DataSetRow *> &rows, int maxErrors,
                              const ReconcileHandler &handler, std::vector<DataSetRow *> &stored)
{
    int errors = 0;
    for (DataSetRow *row : rows) {
        if (applyRow(*row, handler))
            stored.push_back(row);
        else
            ++errors;
        if (m_aborted || (maxErrors >= 0 && errors > maxErrors)) {
            m_aborted = true;
            break;
        }
    }
    return errors;
}

void UpdateResolver::finish(TransactionGuard &guard, const std::vector<DataSetRow *> &stored)
{
    const bool enclosing = !guard.ownsTransaction();
    if (m_aborted) {
        if (enclosing)
            runStatement(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName);
        else
            guard.rollback();
    } else if (enclosing) {
        runStatement(QStringLiteral("RELEASE SAVEPOINT ") + savepointName
                     + QStringLiteral(" ONLY"));
        const qint64 transaction = currentTransaction();
        for (DataSetRow *row : stored)
            keepStored(*row, transaction);
    } else {
        guard.commit();
        for (DataSetRow *row : stored)
            accept(*row);
    }
}

bool UpdateResolver::applyRow(DataSetRow &row, const ReconcileHandler &handler)
{
    for (;;) {
        std::exception_ptr error;
        try {
            execute(row);
            return true;
        } catch (const DatabaseError &) {
            error = std::current_exception();
        } catch (const DataSetError &) {
            error = std::current_exception();
        }
        if (!m_firstError)
            m_firstError = error;
        if (!handler)
            return false;
        FailedUpdate update {.message = errorText(error),
                             .kind = kindOf(row),
                             .fieldNames = {},
                             .newValues = row.values,
                             .oldValues = row.original};
        for (int i = 0; i < m_dataSet.FieldCount(); ++i)
            update.fieldNames.append(m_dataSet.Fields(i).FieldName());
        const ReconcileAction action = handler(update);
        if (action == ReconcileAction::Abort)
            m_aborted = true;
        if (action == ReconcileAction::Cancel) {
            m_dataSet.revertRow(row);
            return false;
        }
        // A correction that changes nothing would fail again for ever.
        if (action != ReconcileAction::Correct || update.newValues == row.values)
            return false;
        row.values = update.newValues;
    }
}

void UpdateResolver::execute(const DataSetRow &row)
{
    Statement statement;
    switch (kindOf(row)) {
    case UpdateKind::Insert:
        statement = insertStatement(row);
        break;
    case UpdateKind::Modify:
        statement = updateStatement(row);
        break;
    case UpdateKind::Delete:
        statement = deleteStatement(row);
        break;
    }
    if (statement.sql.isEmpty())
        return;
    Query query(m_connection, statement.sql);
    query.bindAll(statement.values);
    const QScopedValueRollback applying(m_dataSet.m_appliedRow, &row);
    query.execute();
    if (kindOf(row) != UpdateKind::Insert && query.rowsAffected() == 0)
        throw DataSetError::recordChanged();
}

std::vector<int> UpdateResolver::tableFields() const
{
    std::vector<int> fields;
    for (int i = 0; i < m_dataSet.FieldCount(); ++i) {
        if (m_dataSet.Fields(i).Kind() == FieldKind::Data && !m_provider.columnOf(i).isEmpty())
            fields.push_back(i);
    }
    return fields;
}

bool UpdateResolver::isComparable(int field) const
{
    const FieldType type = m_dataSet.Fields(field).DataType();
    return type != FieldType::Memo && type != FieldType::Blob;
}

std::vector<int> UpdateResolver::whereFields() const
{
    std::vector<int> fields = tableFields();
    if (m_provider.updateMode() == UpdateMode::KeyFieldsOnly) {
        std::erase_if(fields, [this](int field) { return !m_dataSet.Fields(field).IsKey(); });
        if (fields.empty())
            throw DataSetError(QStringLiteral("Unable to find record. No key specified"));
    } else {
        std::erase_if(fields, [this](int field) { return !isComparable(field); });
    }
    return fields;
}

void UpdateResolver::addWhere(Statement &statement, const std::vector<Value> &values,
                              const std::vector<int> &fields) const
{
    QStringList conditions;
    for (int field : fields) {
        const QString column = m_provider.columnOf(field);
        if (values.at(field).isNull()) {
            conditions.append(column + QStringLiteral(" IS NULL"));
        } else {
            conditions.append(column + QStringLiteral(" = ?"));
            statement.values.push_back(values.at(field));
        }
    }
    statement.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

UpdateResolver::Statement UpdateResolver::insertStatement(const DataSetRow &row) const
{
    Statement statement;
    QStringList columns;
    for (int field : tableFields()) {
        if (row.values.at(field).isNull())
            continue;
        columns.append(m_provider.columnOf(field));
        statement.values.push_back(row.values.at(field));
    }
    if (columns.isEmpty())
        return statement;
    const QStringList marks(columns.size(), QStringLiteral("?"));
    statement.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(m_table, columns.join(QStringLiteral(", ")),
                                 marks.join(QStringLiteral(", ")));
    return statement;
}

UpdateResolver::Statement UpdateResolver::updateStatement(const DataSetRow &row) const
{
    Statement statement;
    QStringList assignments;
    for (int field : tableFields()) {
        if (row.values.at(field) == row.original.at(field))
            continue;
        assignments.append(m_provider.columnOf(field) + QStringLiteral(" = ?"));
        statement.values.push_back(row.values.at(field));
    }
    if (assignments.isEmpty())
        return statement;
    statement.sql = QStringLiteral("UPDATE %1 SET %2")
                            .arg(m_table, assignments.join(QStringLiteral(", ")));
    addWhere(statement, row.original, whereFields());
    return statement;
}

UpdateResolver::Statement UpdateResolver::deleteStatement(const DataSetRow &row) const
{
    Statement statement;
    statement.sql = QStringLiteral("DELETE FROM %1").arg(m_table);
    addWhere(statement, row.original, whereFields());
    return statement;
}

void UpdateResolver::runStatement(const QString &sql)
{
    Query query(m_connection, sql);
    query.execute();
}

qint64 UpdateResolver::currentTransaction()
{
    Query query(m_connection, QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
    query.execute();
    return query.next() ? query.value(0).toInt64() : 0;
}

void UpdateResolver::resolveEarlierApplies()
{
    const qint64 transaction = m_connection.inTransaction() ? currentTransaction() : 0;
    std::vector<DataSetRow *> rows;
    for (const auto &row : m_dataSet.m_rows) {
        if (row->storedChange && row->storedChange->transaction != transaction)
            rows.push_back(row.get());
    }
    for (DataSetRow *row : rows) {
        if (isStored(*row))
            confirmStored(*row);
        else
            restoreUnstored(*row);
    }
}

// Reads back whether the database holds what the row's stored change wrote: for a stored
// delete that no row matches the deleted values, otherwise that a row holds the stored values.
bool UpdateResolver::isStored(const DataSetRow &row)
{
    const bool inserted = row.storedChange->status == RowStatus::Inserted;
    std::vector<int> fields = row.removed ? whereFields() : std::vector<int>();
    for (int field : row.removed ? std::vector<int>() : tableFields()) {
        if (isComparable(field) && !(inserted && row.original.at(field).isNull()))
            fields.push_back(field);
    }
    if (fields.empty())
        return false;
    Statement statement;
    statement.sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_table);
    addWhere(statement, row.original, fields);
    Query query(m_connection, statement.sql);
    query.bindAll(statement.values);
    query.execute();
    const bool found = query.next() && query.value(0).toInt64() > 0;
    return row.removed ? !found : found;
}

// The row already shows the stored state; a change stored as a delete leaves the dataset.
void UpdateResolver::keepStored(DataSetRow &row, qint64 transaction)
{
    if (!row.storedChange)
        row.storedChange = StoredChange {transaction, row.status, row.original};
    if (row.status == RowStatus::Deleted) {
        row.removed = true;
        return;
    }
    row.original = row.values;
    row.status = RowStatus::Unchanged;
}

void UpdateResolver::confirmStored(DataSetRow &row)
{
    if (row.removed)
        eraseRow(row);
    else
        row.storedChange.reset();
}

// The transaction that stored the change was rolled back: the change is pending again, together
// with whatever was changed in the row since.
void UpdateResolver::restoreUnstored(DataSetRow &row)
{
    const StoredChange change = *row.storedChange;
    row.storedChange.reset();
    const bool deletedSince = row.removed || row.status == RowStatus::Deleted;
    row.removed = false;
    row.original = change.original;
    if (change.status == RowStatus::Inserted) {
        if (deletedSince)
            eraseRow(row);
        else
            row.status = RowStatus::Inserted;
    } else if (deletedSince) {
        row.status = RowStatus::Deleted;
    } else {
        row.status = row.values == row.original ? RowStatus::Unchanged : RowStatus::Modified;
    }
}

void UpdateResolver::eraseRow(DataSetRow &row)
{
    std::erase_if(m_dataSet.m_rows, [&row](const auto &stored) { return stored.get() == &row; });
}

void UpdateResolver::accept(DataSetRow &row)
{
    if (row.status == RowStatus::Deleted)
        eraseRow(row);
    else
        ClientDataSet::acceptRow(row);
}
