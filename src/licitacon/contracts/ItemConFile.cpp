/*
 * Writes the ITEM_CON lines: each contracted tender item with its batch, quantity, unit and total
 * values, and, for a works tender, its two rates, after the contract key. prepare must run on the
 * cursor first, because format reads the column indexes it stores and the key columns ContractKey
 * resolves there.
 */
#include "ItemConFile.h"

#include "ContractSql.h"
#include "LoteConFile.h"

#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconSelection.h"
#include "licitacon/LicitaconValues.h"

#include "platform/db/RowCursor.h"
#include "platform/text/Delphi.h"

ItemConFile::ItemConFile(const LicitaconFileContext &context)
    : m_context(context)
    , m_key(context, QStringLiteral("ITEM_CON"))
{ }

NamedStatement ItemConFile::statement()
{
    const LicitaconRun &run = m_context.run;
    // The select is distinct, so identical rows from the joins give one line each;
    // LicitaconSelection::bind then fills in the run's parameters.
    NamedStatement statement {
            QStringLiteral("select distinct ")
                    + ContractSql::withCadlic(QStringLiteral("a")).columns
                    + ContractSql::contractColumns(run, QStringLiteral("a"))
                    + QStringLiteral("z.OBRA, c.ITEM as NR_ITEM, coalesce(c.LOTELIC, 0) as "
                                     "NR_LOTE, c.QTD as QT_ITENS, c.VLUNIT as VL_ITEM, c.VLTOTAL "
                                     "as VL_TOTAL_ITEM, c.PERC_BDI as PC_BDI, c.PERC_ENCSOC as "
                                     "PC_ENCARGOS_SOCIAIS")
                    + ContractSql::contractItemsWithBatch(run)
                    + QStringLiteral(" order by 3, 2, 1, 5, 4, 9, 8"),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

NamedStatement ItemConFile::baseRows()
{
    // NR_LOTE is coalesced to 0 here as in statement, so a batchless item compares equal in both.
    return ContractSql::contractItemsBase(
            m_context.run, QStringLiteral("c.ITEM as NR_ITEM, coalesce(c.LOTELIC, 0) as NR_LOTE"));
}

void ItemConFile::prepare(const RowCursor &cursor)
{
    m_key.prepare(cursor);
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // The rates of works, empty for other items.
    const auto optional = [&cursor](QStringView name) {
        return cursor.optionalColumn(name);
    };
    // The initializers fill Columns by position and must keep its order, from obra to encargos;
    // NR_ITEM is looked up as optional, like the rates.
    m_columns = {column(u"OBRA"),     cursor.optionalColumn(u"NR_ITEM"),
                 column(u"NR_LOTE"),  column(u"QT_ITENS"),
                 column(u"VL_ITEM"),  column(u"VL_TOTAL_ITEM"),
                 optional(u"PC_BDI"), optional(u"PC_ENCARGOS_SOCIAIS")};
}

void ItemConFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    // A blank item number is logged as ICON08, but the line is still written with its item field
    // built from the empty text.
    const QString item = Delphi::Trim(row.text(c.item));
    if (item.isEmpty())
        m_context.findings({QStringLiteral("ICON08"), QStringLiteral("ITEM_CON"), m_key.id(row),
                            QStringLiteral("Número do Item não Informado."),
                            QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > "
                                           "04.11.CADASTRO DE CONTRATOS > ABA: ITENS LIC. > "
                                           "IMPORTE OS ITENS DE LICITAÇÃO")});
    LicitaconLine fields(line);
    m_key.write(row, fields);
    // The batch goes through LoteConFile::batchNumber, so a blank batch is written as "0", as in
    // LOTE_CON.
    fields.text(LoteConFile::batchNumber(row.text(c.lote)))
            .text(LicitaconValues::wholeNumber(item))
            .amount(row.decimal(c.quantidade))
            .amount(row.decimal(c.unitario))
            .amount(row.decimal(c.total));
    // Only OBRA 'S' writes the two rates; any other value keeps the line length with two empty
    // fields.
    if (row.text(c.obra) == u"S")
        fields.amount(row.decimal(c.bdi)).amount(row.decimal(c.encargos));
    else
        fields.empty(2);
}
