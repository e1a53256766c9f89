#pragma once

#include "platform/report/ElementBase.h"

// The value of a field of the current record, numbers shown through a display format such as
// "#,0.00;-#,0.00". Without a pipeline name the field is read from the band's own pipeline;
// with one, from the report's pipeline of that name (the client record, the logo).
class DataField : public ElementBase
{
public:
    DataField(const QString &fieldName, const QRectF &geometryMm)
        : ElementBase(geometryMm)
        , m_fieldName(fieldName)
    { }

    QString fieldName() const { return m_fieldName; }
    QString pipelineName() const { return m_pipelineName; }
    void setPipelineName(const QString &name) { m_pipelineName = name; }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }

private:
    QString m_fieldName;
    QString m_pipelineName;
    QString m_displayFormat;
};
