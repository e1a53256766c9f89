#include "FakeLicitaconWriter.h"

#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconSelection.h"

#include "platform/db/RowCursor.h"

FakeLicitaconWriter::FakeLicitaconWriter(const QString &sql, const QString &fileName,
                                         const ExportFindingSink &findings)
    : m_sql(sql)
    , m_fileName(fileName)
    , m_findings(findings)
{ }

NamedStatement FakeLicitaconWriter::statement()
{
    NamedStatement statement {m_sql, {}};
    if (selectionRun)
        LicitaconSelection::bind(statement, *selectionRun);
    return statement;
}

void FakeLicitaconWriter::prepare(const RowCursor &cursor)
{
    m_columns = cursor.columnCount();
}

void FakeLicitaconWriter::format(const RowCursor &row, QString &line)
{
    if (onRow)
        onRow(row);
    const QString key = row.text(0);
    if (key.startsWith(u"ERR", Qt::CaseInsensitive))
        m_findings({QStringLiteral("TST01"), m_fileName, key, QStringLiteral("Erro de teste."),
                    QStringLiteral("CORRIJA O TESTE.")});
    LicitaconLine fields(line);
    for (int column = 0; column < m_columns; ++column)
        fields.text(row.text(column));
}
