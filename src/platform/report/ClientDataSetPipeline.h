#pragma once

#include "platform/report/ReportPipeline.h"

class ClientDataSet;

// A report pipeline over a client dataset: moves the dataset's cursor and reads its fields.
// Exact decimals reach the report as Decimal values, blobs as bytes. The dataset is not owned.
class ClientDataSetPipeline : public ReportPipeline
{
public:
    explicit ClientDataSetPipeline(ClientDataSet &dataSet);

    void first() override;
    void next() override;
    bool eof() const override;
    int recordCount() const override;
    QStringList fieldNames() const override;
    QVariant value(const QString &fieldName) const override;

private:
    ClientDataSet &m_dataSet;
};
