#include "DataSetError.h"

namespace {

QString withDataSetName(const QString &dataSetName, const QString &message)
{
    return dataSetName.isEmpty() ? message : dataSetName + QStringLiteral(": ") + message;
}

QString recordChangedText()
{
    return QStringLiteral("Record not found or changed by another user");
}

} // namespace

DataSetError::DataSetError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{ }

DataSetError DataSetError::fieldNotFound(const QString &dataSetName, const QString &fieldName)
{
    return DataSetError(
            withDataSetName(dataSetName, QStringLiteral("Field '%1' not found").arg(fieldName)));
}

DataSetError DataSetError::fieldTypeMismatch(const QString &dataSetName, const QString &fieldName)
{
    return DataSetError(withDataSetName(
            dataSetName, QStringLiteral("Field '%1' is not of the expected type").arg(fieldName)));
}

DataSetError DataSetError::fieldRequired(const QString &fieldName)
{
    return DataSetError(QStringLiteral("Field '%1' must have a value").arg(fieldName));
}

DataSetError DataSetError::fieldValueRequired(const QString &fieldName)
{
    return DataSetError(QStringLiteral("Field value required. Field: %1").arg(fieldName));
}

DataSetError DataSetError::closedDataSet()
{
    return DataSetError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

DataSetError DataSetError::notEditing()
{
    return DataSetError(QStringLiteral("Dataset not in edit or insert mode"));
}

DataSetError DataSetError::keyViolation()
{
    return DataSetError(QStringLiteral("Key violation"));
}

DataSetError DataSetError::recordDeleted()
{
    return DataSetError(QStringLiteral("Record/Key deleted"));
}

DataSetError DataSetError::recordChanged()
{
    return DataSetError(recordChangedText());
}

bool DataSetError::isRecordChanged(const QString &message)
{
    return message.contains(recordChangedText());
}

DataSetError DataSetError::invalidFieldValue(const QString &value, const QString &fieldName)
{
    return DataSetError(
            QStringLiteral("'%1' is not a valid value for field '%2'").arg(value, fieldName));
}

DataSetError DataSetError::outOfRange(const QString &value, const QString &fieldName,
                                      const QString &lowest, const QString &highest)
{
    return DataSetError(QStringLiteral("%1 is not a valid value for field '%2'. "
                                       "The allowed range is %3 to %4")
                                .arg(value, fieldName, lowest, highest));
}

DataSetError DataSetError::emptyDataSet()
{
    return DataSetError(QStringLiteral("Cannot perform this operation on an empty dataset"));
}

DataSetError DataSetError::readOnlyField(const QString &fieldName)
{
    return DataSetError(QStringLiteral("Field '%1' cannot be modified").arg(fieldName));
}

DataSetError DataSetError::noTable()
{
    return DataSetError(QStringLiteral("Unable to resolve record update: no table name"));
}

DataSetError DataSetError::missingData()
{
    return DataSetError(QStringLiteral("Missing data provider or data packet"));
}

DataSetError DataSetError::invalidDataPacket(const QString &detail)
{
    return DataSetError(QStringLiteral("Invalid data packet: %1").arg(detail));
}
