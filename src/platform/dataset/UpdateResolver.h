#pragma once

#include "platform/dataset/FailedUpdate.h"

#include <QString>

#include <exception>
#include <vector>

class ClientDataSet;
class Connection;
class DataSetProvider;
class TransactionGuard;
struct DataSetRow;

// Applies the change log of a client dataset to the provider's table: one INSERT, UPDATE or
// DELETE per changed row, in the order the changes were made, every value bound.
//
// maxErrors -1 stores what it can and leaves each failed row in the change log; maxErrors n >= 0
// stops once more than n rows failed and then stores nothing. A reconcile handler sees each
// failed row and may skip it, abort the apply (nothing stored) or correct it and retry; with no
// handler, failures raise the first error after the rest was dealt with.
//
// Transactions: with no transaction active on the connection the resolver starts one and
// commits it; inside the caller's transaction it works within a savepoint. Rows it stored there
// show the stored state at once but keep their earlier state, marked with that transaction's
// number, and still count in ChangeCount; a later apply that finds the transaction ended reads
// back whether the database holds them. Committed, they are done; rolled back, the change is
// pending again (with any later edit of the row) and that apply stores it.
class UpdateResolver
{
public:
    UpdateResolver(ClientDataSet &dataSet, DataSetProvider &provider);

    int apply(int maxErrors, const ReconcileHandler &handler);

private:
    struct Statement
    {
        QString sql;
        std::vector<Value> values;
    };

    void resolveEarlierApplies();
    int applyRows(const std::vector<DataSetRow *> &rows, int maxErrors,
                  const ReconcileHandler &handler, std::vector<DataSetRow *> &stored);
    // Commits or keeps the rows stored, or undoes the apply when it was aborted.
    void finish(TransactionGuard &guard, const std::vector<DataSetRow *> &stored);
    bool isStored(const DataSetRow &row);
    void keepStored(DataSetRow &row, qint64 transaction);
    void confirmStored(DataSetRow &row);
    void restoreUnstored(DataSetRow &row);
    void eraseRow(DataSetRow &row);
    qint64 currentTransaction();
    // False when the row failed for good.
    bool applyRow(DataSetRow &row, const ReconcileHandler &handler);
    void execute(const DataSetRow &row);
    Statement insertStatement(const DataSetRow &row) const;
    Statement updateStatement(const DataSetRow &row) const;
    Statement deleteStatement(const DataSetRow &row) const;
    void addWhere(Statement &statement, const std::vector<Value> &values,
                  const std::vector<int> &fields) const;
    std::vector<int> whereFields() const;
    std::vector<int> tableFields() const;
    bool isComparable(int field) const;
    void runStatement(const QString &sql);
    void accept(DataSetRow &row);

    ClientDataSet &m_dataSet;
    DataSetProvider &m_provider;
    Connection &m_connection;
    QString m_table;
    bool m_aborted = false;
    std::exception_ptr m_firstError;
};
