/*
 * Turns a writer's statement rows into the record lines of one file, watching every typed read for
 * nulls. writeRows() opens the cursor, attaches the watcher and lets the writer prepare its
 * columns. writeRow() formats each accepted row into a reused buffer and passes it to the export
 * body only when no watched null was read; otherwise it logs one NUL01 finding per such column and
 * counts the record as left out.
 */
#include "LicitaconFileBody.h"

#include "LicitaconFileWriter.h"
#include "LicitaconRecordName.h"

#include "export/ExportFileBody.h"

#include "platform/db/RowCursor.h"

namespace {
// A line of the widest layout fits without growing the buffer.
constexpr qsizetype lineCapacity = 1024;

// The column as the clerk finds it: the table's column it reads, else its name in the result.
QString columnName(const RowCursor &row, int column)
{
    const ColumnInfo &info = row.columnInfo(column);
    return info.field.isEmpty() ? info.name : info.field;
}

// A column read from a table shows as relation.field, otherwise as its name in the result.
QString columnSource(const RowCursor &row, int column)
{
    const ColumnInfo &info = row.columnInfo(column);
    return info.relation.isEmpty() ? info.name : info.relation + u'.' + info.field;
}

} // namespace

LicitaconFileBody::LicitaconFileBody(ExportFileBody &body, const QString &tipo,
                                     const ExportFindingSink &findings)
    : m_body(body)
    , m_tipo(tipo)
    , m_findings(findings)
{
    m_line.reserve(lineCapacity);
}

bool LicitaconFileBody::writeRows(const NamedStatement &statement, LicitaconFileWriter &writer)
{
    RowCursor cursor(m_body.connection(), statement);
    cursor.open();
    // Each statement resolves its own columns, optional ones included.
    m_nullReads = NullReads();
    // Detached after the loop, so reads made after this statement are not recorded here.
    cursor.watchNullReads(&m_nullReads);
    writer.prepare(cursor);
    bool hadRows = false;
    while (cursor.next()) {
        hadRows = true;
        writeRow(cursor, writer);
    }
    cursor.watchNullReads(nullptr);
    if (hadRows)
        m_body.setHadRecords();
    return hadRows;
}

void LicitaconFileBody::writeRow(const RowCursor &row, LicitaconFileWriter &writer)
{
    // Cleared per row before accepts(), so nulls read by accepts() and by format() of this row
    // both count, and none carry over from the previous row.
    m_nullReads.clear();
    if (!writer.accepts(row))
        return;
    m_line.truncate(0);
    writer.format(row, m_line);
    // The formatted line is dropped rather than written; leftOut() lets the header subtract the
    // record.
    if (!m_nullReads.columns().isEmpty()) {
        reportNulls(row);
        ++m_leftOut;
        return;
    }
    m_body.writeLine(m_line);
}

void LicitaconFileBody::reportNulls(const RowCursor &row)
{
    // Reading the record's name notes nothing that matters any more.
    const QList<int> columns = m_nullReads.columns();
    const QString record = LicitaconRecordName::of(row);
    const std::optional<ExportLeftOut> owner = LicitaconRecordName::owner(row);
    for (const int column : columns)
        m_findings({QStringLiteral("NUL01"), m_tipo,
                    record + QStringLiteral(", ") + columnName(row, column),
                    QStringLiteral("Registro deixado fora do arquivo: o campo %1 não está "
                                   "informado.")
                            .arg(columnSource(row, column)),
                    QStringLiteral("INFORME NO MODULO COMPRAS O CAMPO %1 DO REGISTRO INDICADO.")
                            .arg(columnSource(row, column)),
                    owner});
}
