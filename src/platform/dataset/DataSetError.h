#pragma once

#include <QString>

#include <stdexcept>

// An error raised by a client dataset: a missing field, a value a field refuses, an operation in
// the wrong state, a failed apply. The message is the dataset layer's own English text (for
// example "Field 'X' not found"), because the global error handler matches on it; a dataset
// with a name puts it in front as "name: ".
class DataSetError final : public std::runtime_error
{
public:
    explicit DataSetError(const QString &message);

    QString message() const { return m_message; }

    static DataSetError fieldNotFound(const QString &dataSetName, const QString &fieldName);
    static DataSetError fieldTypeMismatch(const QString &dataSetName, const QString &fieldName);
    static DataSetError fieldRequired(const QString &fieldName);
    static DataSetError fieldValueRequired(const QString &fieldName);
    static DataSetError closedDataSet();
    static DataSetError notEditing();
    static DataSetError keyViolation();
    static DataSetError recordDeleted();
    // An apply whose row another user changed or deleted since it was read: nothing of the
    // apply was stored.
    static DataSetError recordChanged();
    static bool isRecordChanged(const QString &message);
    static DataSetError invalidFieldValue(const QString &value, const QString &fieldName);
    static DataSetError outOfRange(const QString &value, const QString &fieldName,
                                   const QString &lowest, const QString &highest);
    static DataSetError emptyDataSet();
    static DataSetError readOnlyField(const QString &fieldName);
    static DataSetError noTable();
    static DataSetError missingData();
    static DataSetError invalidDataPacket(const QString &detail);

private:
    QString m_message;
};
