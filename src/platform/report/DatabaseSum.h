#pragma once

#include "platform/report/ElementBase.h"

// The sum of a numeric field over the records printed so far: since the start of the report,
// or since the last break of the group on resetGroupField when one is set.
class DatabaseSum : public ElementBase
{
public:
    DatabaseSum(const QString &fieldName, const QRectF &geometryMm)
        : ElementBase(geometryMm)
        , m_fieldName(fieldName)
    {
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    QString fieldName() const { return m_fieldName; }
    QString resetGroupField() const { return m_resetGroupField; }
    void setResetGroupField(const QString &groupField) { m_resetGroupField = groupField; }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }

private:
    QString m_fieldName;
    QString m_resetGroupField;
    QString m_displayFormat;
};
