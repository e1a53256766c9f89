/*
 * Implements a test writer that turns any query's rows into lines. prepare records the column
 * count, and format relies on it, so prepare must come first. For each row, format calls onRow,
 * raises a TST01 finding when the first column starts with ERR, and appends every column as a text
 * field. registerSentWriters installs file runs for LICITACAO and CONTRATO. Each builds such a
 * writer over the run's selection and records every written tender number or contract code in
 * context.sent.
 */
#include "FakeLicitaconWriter.h"

#include "licitacon/LicitaconFileFrame.h"
#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconRunController.h"
#include "licitacon/LicitaconSelection.h"
#include "licitacon/LicitaconSentCandidates.h"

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
    // Selection parameters are bound only when a run was set; otherwise the statement runs with no
    // bindings.
    if (selectionRun)
        LicitaconSelection::bind(statement, *selectionRun);
    return statement;
}

// The fake writes every column as it comes, a null as an empty field.
void FakeLicitaconWriter::prepare(const RowCursor &cursor)
{
    m_columns = cursor.columnCount();
    for (int column = 0; column < m_columns; ++column)
        cursor.optionalColumn(cursor.columnInfo(column).name);
}

void FakeLicitaconWriter::format(const RowCursor &row, QString &line)
{
    if (onRow)
        onRow(row);
    const QString key = row.text(0);
    if (key.startsWith(u"ERR", Qt::CaseInsensitive)) {
        // With a single column there is no second value to use as the fix, so fixed text stands
        // in.
        const QString fix = m_columns > 1 ? row.text(1) : QStringLiteral("CORRIJA O TESTE.");
        m_findings(
                {QStringLiteral("TST01"), m_fileName, key, QStringLiteral("Erro de teste."), fix});
    }
    // Each text call adds one field to the line, in column order; a null comes through as empty
    // text.
    LicitaconLine fields(line);
    for (int column = 0; column < m_columns; ++column)
        fields.text(row.text(column));
}

void FakeLicitaconWriter::registerSentWriters(LicitaconRunController &controller)
{
    controller.setFileRun(LicitaconFile::LICITACAO, [](const LicitaconFileContext &context) {
        // The "where 1 = 1" gives the appended selection conditions a where clause to follow,
        // whatever they contain.
        FakeLicitaconWriter writer(
                QStringLiteral("select a.NUMLIC from CADLIC a")
                        + context.run.entity.joinAs(QStringLiteral("a"))
                        + QStringLiteral(" inner join CADLICITACAO z on z.NUMLIC = a.NUMLIC where "
                                         "1 = 1")
                        + LicitaconSelection::tenders(context.run)
                        + QStringLiteral(" order by a.NUMLIC"),
                QStringLiteral("LICITACAO"), context.findings);
        writer.selectionRun = &context.run;
        // The lambda captures context by reference. This holds because the writer lives only until
        // frame.write returns inside this same call.
        writer.onRow = [&context](const RowCursor &row) {
            context.sent.tenders.insert(row.integer(0));
        };
        return context.frame.write(LicitaconFile::LICITACAO, writer);
    });
    controller.setFileRun(LicitaconFile::CONTRATO, [](const LicitaconFileContext &context) {
        FakeLicitaconWriter writer(QStringLiteral("select a.CODIGO from CONTRATOS a")
                                           + context.run.entity.joinAs(QStringLiteral("a"))
                                           + QStringLiteral(" where 1 = 1")
                                           + LicitaconSelection::contracts(context.run)
                                           + QStringLiteral(" order by a.CODIGO"),
                                   QStringLiteral("CONTRATO"), context.findings);
        writer.selectionRun = &context.run;
        // Contract codes are recorded as text, while tender numbers above are recorded as
        // integers.
        writer.onRow = [&context](const RowCursor &row) {
            context.sent.contracts.insert(row.text(0));
        };
        return context.frame.write(LicitaconFile::CONTRATO, writer);
    });
}
