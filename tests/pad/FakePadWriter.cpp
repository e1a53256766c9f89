/*
 * Backs the test writer: its statement runs as given, each row becomes its first two columns
 * joined by a bar, and the setters called beforehand decide its base rows and record key.
 */
#include "FakePadWriter.h"

#include "pad/PadRow.h"

FakePadWriter::FakePadWriter(const QString &sql, PadHeader header)
    : m_sql(sql)
    , m_header(header)
{ }

QString FakePadWriter::manyRowsSql()
{
    return QStringLiteral("EXECUTE BLOCK RETURNS (I INTEGER, T VARCHAR(20)) AS BEGIN I = 0; "
                          "WHILE (I < 20000) DO BEGIN I = I + 1; T = 'LINHA ' || I; SUSPEND; END "
                          "END");
}

PadItemFile FakePadWriter::file(const QString &fileName)
{
    return {fileName, QStringLiteral("TESTE ") + fileName};
}

void FakePadWriter::format(const PadRow &row, QString &line)
{
    line += row.text(0) + u'|' + row.text(1);
}

PadRecordKey FakePadWriter::recordKey() const
{
    if (m_recordKeys.isEmpty())
        return {};
    return {QStringLiteral("EMPRESA"), {QStringLiteral("EMPRESA")}, {{m_recordKeys, {}}}};
}

PadBaseRows FakePadWriter::baseRows()
{
    // A count statement, once set, wins over totals: the lines are then checked as records, not
    // sums.
    if (m_baseCount.isEmpty())
        return PadBaseRows::sums(QStringLiteral("TESTE"), m_totals);
    return PadBaseRows::records(QStringLiteral("TESTE"), {{m_baseCount, {}}});
}
