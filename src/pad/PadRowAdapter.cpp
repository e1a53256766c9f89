/*
 * Adapts a PadRowFormat to a RowFormat stream. accepts() builds the row's line into m_line while
 * null reads are tracked. format() then hands that prepared line over, so it relies on a preceding
 * true accepts() for the same row.
 */
#include "PadRowAdapter.h"

#include "PadRecordKeys.h"
#include "PadRegisterGaps.h"
#include "PadRow.h"
#include "PadRowFormat.h"

void PadRowAdapter::prepare(const RowCursor &cursor)
{
    m_nullReads.reset();
    if (m_keys)
        m_keys->prepare(cursor);
    const PadRow row(cursor, &m_nullReads);
    m_format.prepare(row);
    if (!m_leftOut.optionalColumns)
        return;
    QStringList names;
    for (const int column : m_nullReads.optionalColumns())
        names << row.statementName(column);
    m_leftOut.optionalColumns(names);
}

bool PadRowAdapter::accepts(const RowCursor &row) const
{
    if (m_keys)
        m_keys->note(row);
    const PadRow padRow(row, &m_nullReads);
    m_nullReads.clear();
    if (!m_format.accepts(padRow))
        return false;
    m_line.truncate(0);
    m_format.format(padRow, m_line);
    if (m_nullReads.columns().isEmpty())
        return true;
    // Returning false leaves the line already built in m_line unused.
    reportNulls(padRow);
    return false;
}

void PadRowAdapter::format(const RowCursor & /*row*/, QString &line)
{
    // The swap hands the line over without copying; whatever m_line receives is truncated at the
    // next accepts().
    line.swap(m_line);
}

void PadRowAdapter::reportNulls(const PadRow &row) const
{
    ++m_leftOut.count;
    if (!m_leftOut.findings)
        return;
    const QString code = m_format.nullValueCode();
    // An empty code falls back to the file name. One finding is made per null column, all under
    // the same record name.
    const PadRegisterGaps gaps(code.isEmpty() ? m_leftOut.file : code, m_leftOut.file,
                               m_format.nullValueCorrection(), PadRegisterGaps::Gap::Value);
    const QString record = m_format.recordName(row);
    for (const int column : m_nullReads.columns())
        m_leftOut.findings(gaps.finding(record, row.columnName(column)));
}
