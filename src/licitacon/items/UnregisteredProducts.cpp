/*
 * Builds one query for the run's tender items whose product code has no row in CADEST but that do
 * have a detail row, and passes it to LicitaconLeftOutRecords::report with a mapper that turns
 * each row into a finding. The query's columns are read by position: 0 the tender's process, 1 the
 * item, 2 the product code, and 3 the tender number, which holds the tender back from the sent
 * marking.
 */
#include "UnregisteredProducts.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconLeftOutRecords.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconSelection.h"
#include "licitacon/LicitaconSentCandidates.h"

#include "platform/db/RowCursor.h"

void UnregisteredProducts::report(const LicitaconFileContext &context, const Gap &gap,
                                  Tenders tenders)
{
    const LicitaconRun &run = context.run;
    // With JudgedByItem a tender whose DISCR7 contains GLOBAL is left out, while a null DISCR7 is
    // coalesced to empty and so stays in. The tender selection follows the query's own conditions.
    LicitaconLeftOutRecords::report(
            context,
            QStringLiteral("select L.PROCLIC, I.ITEM, I.CADPRO, L.NUMLIC from CADPROLIC I "
                           "inner join CADLIC L on L.NUMLIC = I.NUMLIC")
                    + run.entity.joinAs(QStringLiteral("L"))
                    + QStringLiteral(
                            " inner join CADLICITACAO Z on "
                            "Z.NUMLIC = L.NUMLIC where not exists (select 1 from CADEST P where "
                            "P.CADPRO = I.CADPRO) and exists (select 1 from CADPROLIC_DETALHE IDX "
                            "where IDX.NUMLIC = I.NUMLIC and IDX.ITEM_CADPROLIC = I.ITEM)")
                    + (tenders == Tenders::JudgedByItem
                               ? QStringLiteral(" and coalesce(L.DISCR7, '') not like '%GLOBAL%'")
                               : QString())
                    + LicitaconSelection::tenders(run, QStringLiteral("L"), QStringLiteral("Z"))
                    + QStringLiteral(" order by 1, 2"),
            [&gap](const RowCursor &row) {
                // The item and product are trimmed but the process is not, and gap.lacking
                // completes the text, so each file's finding says what its own line lacks.
                return ExportFinding {
                        gap.code,
                        gap.tipo,
                        QStringLiteral("LICITAÇÃO: %1, ITEM: %2")
                                .arg(row.text(0), row.text(1).trimmed()),
                        QStringLiteral("O produto %1 do item não está cadastrado: ")
                                        .arg(row.text(2).trimmed())
                                + gap.lacking,
                        QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > "
                                       "04.04.FASES DA LICITAÇÃO > 04.04.14.ITENS O PRODUTO "
                                       "CADASTRADO DO ITEM."),
                        LicitaconSentCandidates::tender(row.integer(3))};
            });
}
