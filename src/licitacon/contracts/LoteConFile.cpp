/*
 * Writes the LOTE_CON lines: the sum of the item totals of each contract's tender batch, after the
 * contract key. The batch number goes through batchNumber, which ItemConFile also calls, so both
 * files write a batch the same way.
 */
#include "LoteConFile.h"

#include "ContractSql.h"

#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconSelection.h"
#include "licitacon/LicitaconValues.h"

#include "platform/db/RowCursor.h"
#include "platform/text/Delphi.h"

LoteConFile::LoteConFile(const LicitaconFileContext &context)
    : m_context(context)
    , m_key(context, QStringLiteral("LOTE_CON"))
{ }

NamedStatement LoteConFile::statement()
{
    const LicitaconRun &run = m_context.run;
    // Rows are grouped on the first seven selected columns, so VL_LOTE adds the VLTOTAL of every
    // item that shares them; a batchless item falls under batch 0.
    NamedStatement statement {
            QStringLiteral("select ") + ContractSql::withCadlic(QStringLiteral("a")).columns
                    + ContractSql::contractColumns(run, QStringLiteral("a"))
                    + QStringLiteral("coalesce(c.LOTELIC, 0) as NR_LOTE, sum(c.VLTOTAL) as "
                                     "VL_LOTE")
                    + ContractSql::contractItemsWithBatch(run)
                    + QStringLiteral(" group by 1, 2, 3, 4, 5, 6, 7 order by 3, 2, 1, 5, 4, 7"),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

NamedStatement LoteConFile::baseRows()
{
    return ContractSql::contractItemsBase(m_context.run,
                                          QStringLiteral("coalesce(c.LOTELIC, 0) as NR_LOTE"));
}

void LoteConFile::prepare(const RowCursor &cursor)
{
    m_key.prepare(cursor);
    m_lote = cursor.column(u"NR_LOTE");
    m_valor = cursor.column(u"VL_LOTE");
}

void LoteConFile::format(const RowCursor &row, QString &line)
{
    LicitaconLine fields(line);
    m_key.write(row, fields);
    fields.text(batchNumber(row.text(m_lote))).amount(row.decimal(m_valor));
}

QString LoteConFile::batchNumber(const QString &stored)
{
    const QString trimmed = Delphi::Trim(stored);
    return trimmed.isEmpty() ? QStringLiteral("0") : LicitaconValues::wholeNumber(trimmed);
}
