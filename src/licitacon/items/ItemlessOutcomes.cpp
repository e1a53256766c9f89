/*
 * Runs one query over the run's opened, non-global tenders and logs one finding per outcome row of
 * their last session whose ITEM is null. Branch C of the bid and award statements joins outcomes
 * by S.ITEM = I.ITEM, so such rows reach no item. The caller supplies the finding's code, file and
 * closing text.
 */
#include "ItemlessOutcomes.h"

#include "LicitaconTenderItems.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconLeftOutRecords.h"
#include "licitacon/LicitaconRefusedValues.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconSelection.h"
#include "licitacon/LicitaconSentCandidates.h"

#include "platform/db/RowCursor.h"

void ItemlessOutcomes::report(const LicitaconFileContext &context, const QString &code,
                              const QString &tipo, const QString &what)
{
    const LicitaconRun &run = context.run;
    // Only the last session counts, through lastSession, as in the exported statements. Rows come
    // ordered by PROCLIC and ITEMP; columns 0, 1 and 2 are PROCLIC, ITEMP and NUMLIC.
    LicitaconLeftOutRecords::report(
            context,
            QStringLiteral("select L.PROCLIC, S.ITEMP, L.NUMLIC from CADLIC L")
                    + run.entity.joinAs(QStringLiteral("L"))
                    + QStringLiteral(" inner join CADLICITACAO Z on Z.NUMLIC = L.NUMLIC")
                    + LicitaconTenderItems::lastSession(QStringLiteral("L"),
                                                        QStringLiteral("L.NUMLIC"))
                    + QStringLiteral(" inner join CADPRO_STATUS S on S.NUMLIC = SS.NUMLIC and "
                                     "S.SESSAO = SS.SESSAO where S.ITEM is null and "
                                     "coalesce(L.DISCR7, '') not like '%GLOBAL%'")
                    + LicitaconSelection::openedTenders(run, QStringLiteral("L"),
                                                        QStringLiteral("Z"))
                    + QStringLiteral(" order by 1, 2"),
            [&code, &tipo, &what](const RowCursor &row) {
                // PROCLIC and ITEMP are trimmed before they name the record. The last member ties
                // the finding to the tender by its NUMLIC.
                return ExportFinding {
                        code,
                        tipo,
                        LicitaconRefusedValues::tenderId(row.text(0).trimmed())
                                + QStringLiteral(", ITEMP: %1, ITEM").arg(row.text(1).trimmed()),
                        QStringLiteral("A situação %1 da última sessão não indica o item "
                                       "(CADPRO_STATUS.ITEM): ")
                                        .arg(row.text(1).trimmed())
                                + what,
                        QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA PARA LIGAR A "
                                       "SITUAÇÃO DA SESSÃO AO SEU ITEM."),
                        LicitaconSentCandidates::tender(row.integer(2))};
            });
}
