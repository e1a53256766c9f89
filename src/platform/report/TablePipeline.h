#pragma once

#include "platform/report/ReportPipeline.h"

#include <QList>

// A pipeline over rows held in memory: a fixed list of field names and one value list per row.
class TablePipeline : public ReportPipeline
{
public:
    explicit TablePipeline(const QStringList &fieldNames);

    void addRow(const QVariantList &values);

    void first() override;
    void next() override;
    bool eof() const override;
    int recordCount() const override;
    QStringList fieldNames() const override;
    QVariant value(const QString &fieldName) const override;

private:
    QStringList m_fieldNames;
    QList<QVariantList> m_rows;
    int m_current = 0;
};
