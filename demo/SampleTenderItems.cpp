/*
 * Inserts three products and then runs the award statements in array order within one transaction.
 * Each award statement reads what earlier ones wrote: items before their details, batches,
 * statuses and bids, and bids before the final results. Product rows are inserted without an
 * existence check.
 */
#include "SampleTenderItems.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

namespace {

// The codes AM001 to AM003 match 'AM00' || n.ITEM in the item insert, so items 1 to 3 refer to
// these products in turn.
const char *const products[] = {
        "INSERT INTO CADEST (CADPRO, DISC1, UNID1, TIPOPRO) VALUES "
        "('AM001', 'PAPEL SULFITE A4 RESMA 500 FOLHAS', 'UN', 'M')",
        "INSERT INTO CADEST (CADPRO, DISC1, UNID1, TIPOPRO) VALUES "
        "('AM002', 'SERVIÇO DE MANUTENÇÃO PREDIAL', 'HR', 'S')",
        "INSERT INTO CADEST (CADPRO, DISC1, UNID1, TIPOPRO) VALUES "
        "('AM003', 'CONCRETO USINADO FCK 25', 'M3', 'M')",
};

// The order is required, because later statements select from CADPROLIC, PROLICS and
// CADPRO_PROPOSTA as filled by earlier ones. When NUMLIC is a multiple of 3, items 1 and 2 go to
// batch '1' and item 3 to '2'; otherwise LOTELIC is null and no batch row is made. FICHA is null
// when the entity has no matching budget line.
const char *const awards[] = {
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) SELECT c.NUMLIC, 1 FROM CADLIC c WHERE NOT "
        "EXISTS (SELECT 1 FROM CADLIC_SESSAO s WHERE s.NUMLIC = c.NUMLIC)",
        // Each item is charged to the entity's first budget line of its expense element: the
        // service to 39, the materials to 30.
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC, QUAN1, VAMED1, VATOMED1, PERC_BDI, "
        "PERC_ENCSOC, FICHA, ELEMENTO) SELECT c.NUMLIC, n.ITEM, 'AM00' || n.ITEM, CASE WHEN "
        "MOD(c.NUMLIC, 3) = 0 THEN CASE WHEN n.ITEM < 3 THEN '1' ELSE '2' END END, 10 * n.ITEM, "
        "12.5 + MOD(c.NUMLIC, 7), 10 * n.ITEM * (12.5 + MOD(c.NUMLIC, 7)), CASE WHEN c.OBRA = "
        "'S' THEN 25 END, CASE WHEN c.OBRA = 'S' THEN 80 END, (SELECT MIN(d.FICHA) FROM DESDIS d "
        "WHERE d.EMPRESA = c.EMPRESA AND d.CATEGORIA IS NOT NULL AND d.ELEMENTO = n.ELEMENTO), "
        "n.ELEMENTO FROM CADLIC c CROSS JOIN (SELECT 1 AS ITEM, '30' AS ELEMENTO FROM "
        "RDB$DATABASE UNION ALL SELECT 2, '39' FROM RDB$DATABASE UNION ALL SELECT 3, '30' FROM "
        "RDB$DATABASE) n",
        "INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC, ITEM, CADPRO) SELECT NUMLIC, ITEM, "
        "ITEM, CADPRO FROM CADPROLIC",
        "INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR) SELECT DISTINCT NUMLIC, LOTELIC, 'LOTE ' "
        "|| LOTELIC FROM CADPROLIC WHERE LOTELIC IS NOT NULL",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ITEM, ACEITO) SELECT NUMLIC, 1, ITEM, "
        "ITEM, 'S' FROM CADPROLIC",
        "INSERT INTO PROLIC (NUMLIC, CODIF) SELECT DISTINCT p.NUMLIC, p.CODIF FROM PROLICS p "
        "WHERE NOT EXISTS (SELECT 1 FROM PROLIC x WHERE x.NUMLIC = p.NUMLIC AND x.CODIF = "
        "p.CODIF)",
        // Every bidder bids a little below the estimate; the lowest bidder code wins.
        "INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, VATO1, VAUN1, SUBEM, "
        "PERC_BDI, PERC_ENCSOC) SELECT i.NUMLIC, 1, p.CODIF, i.ITEM, i.VATOMED1 * (0.95 + "
        "MOD(p.CODIF, 4) * 0.01), i.VAMED1 * (0.95 + MOD(p.CODIF, 4) * 0.01), CASE WHEN p.CODIF "
        "= (SELECT MIN(w.CODIF) FROM PROLICS w WHERE w.NUMLIC = i.NUMLIC AND w.SESSAO = 1) THEN "
        "1 ELSE 0 END, i.PERC_BDI, i.PERC_ENCSOC FROM CADPROLIC i INNER JOIN PROLICS p ON "
        "p.NUMLIC = i.NUMLIC AND p.SESSAO = 1",
        "INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, VATOF, VAUNF, "
        "PERC_BDI, PERC_ENCSOC) SELECT NUMLIC, SESSAO, CODIF, ITEMP, 1, VATO1 * 0.98, VAUN1 * "
        "0.98, PERC_BDI, PERC_ENCSOC FROM CADPRO_PROPOSTA WHERE SUBEM = 1",
};

} // namespace

SampleTenderItems::SampleTenderItems(Connection &connection)
    : m_connection(connection)
{ }

void SampleTenderItems::insert()
{
    TransactionGuard transaction(m_connection);
    // The products go first, since every item references one of them.
    for (const char *sql : products)
        execute(sql);
    // For NUMLIC 10, item 2 has quantity 20, estimate 12.5 + 3 = 15.5 and total 310. Bidder CODIF
    // 6 bids at 0.95 + 2 * 0.01 = 0.97 of that. The winner's final result is 0.98 of its bid.
    for (const char *sql : awards)
        execute(sql);
    transaction.commit();
}

void SampleTenderItems::execute(const char *sql)
{
    // The statements are read as UTF-8 because some contain accented text.
    Query query(m_connection, QString::fromUtf8(sql));
    query.execute();
}
