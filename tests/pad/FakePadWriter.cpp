#include "FakePadWriter.h"

#include "platform/dataset/ClientDataSet.h"

FakePadWriter::FakePadWriter(const QString &fileName, const QString &sql, PadHeader header)
    : m_fileName(fileName)
    , m_sql(sql)
    , m_header(header)
{ }

void FakePadWriter::openQuery(ClientDataSet &dataSet)
{
    dataSet.Close();
    dataSet.SetCommandText(m_sql);
    dataSet.Open();
}

QString FakePadWriter::line(const ClientDataSet &record)
{
    return record.Fields(0).AsString() + u'|' + record.Fields(1).AsString();
}
