#include "FakePadWriter.h"

#include "platform/db/RowCursor.h"

FakePadWriter::FakePadWriter(const QString &sql, PadHeader header)
    : m_sql(sql)
    , m_header(header)
{ }

PadItemFile FakePadWriter::file(const QString &fileName)
{
    return {fileName, QStringLiteral("TESTE ") + fileName};
}

void FakePadWriter::format(const RowCursor &row, QString &line)
{
    line += row.text(0) + u'|' + row.text(1);
}
