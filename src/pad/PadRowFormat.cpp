/*
 * Names a record by default as "NAME: value" pairs of its first two columns.
 */
#include "PadRowFormat.h"

#include "PadRow.h"

QString PadRowFormat::recordName(const PadRow &row) const
{
    return row.leadingColumns(2);
}
