#include "PadRowAdapter.h"

#include "PadRow.h"
#include "PadRowFormat.h"

void PadRowAdapter::prepare(const RowCursor &cursor)
{
    m_format.prepare(PadRow(cursor));
}

bool PadRowAdapter::accepts(const RowCursor &row) const
{
    return m_format.accepts(PadRow(row));
}

void PadRowAdapter::format(const RowCursor &row, QString &line)
{
    m_format.format(PadRow(row), line);
}
