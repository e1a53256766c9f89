#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The data a report reads: a cursor over records whose fields are read by name. The report
// does not own its pipelines; the caller keeps them alive while the report is laid out.
class ReportPipeline
{
public:
    virtual ~ReportPipeline() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual int recordCount() const = 0;
    virtual QStringList fieldNames() const = 0;
    // The value of a field of the current record; a null QVariant for an unknown field. Exact
    // decimals are carried as Decimal values.
    virtual QVariant value(const QString &fieldName) const = 0;
    // Stops (false) or resumes (true) the updates of the data's on-screen controls while a
    // report runs over it; nothing by default.
    virtual void setControlsEnabled(bool enabled) { Q_UNUSED(enabled) }
};
