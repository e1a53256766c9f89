#include "FailedUpdate.h"

#include "platform/dataset/DataSetError.h"

namespace {

qsizetype indexOf(const QStringList &fieldNames, const QString &fieldName)
{
    const qsizetype index = fieldNames.indexOf(fieldName, 0);
    for (qsizetype i = 0; index < 0 && i < fieldNames.size(); ++i) {
        if (fieldNames.at(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    if (index < 0)
        throw DataSetError::fieldNotFound(QString(), fieldName);
    return index;
}

} // namespace

Value FailedUpdate::newValue(const QString &fieldName) const
{
    return newValues.at(indexOf(fieldNames, fieldName));
}

void FailedUpdate::setNewValue(const QString &fieldName, const Value &value)
{
    newValues.at(indexOf(fieldNames, fieldName)) = value;
}
