/*
 * Reports the run's unsent tenders and contracts whose period date is null, one finding per
 * record. Each public method builds a select whose single column names the record from the run's
 * selection filters. It passes that select and a finding template to report. report fills the
 * template's id placeholder with each row's trimmed text and sends the finding to the context's
 * sink.
 */
#include "LicitaconUndatedRecords.h"

#include "LicitaconFileContext.h"
#include "LicitaconRefusedValues.h"
#include "LicitaconRun.h"
#include "LicitaconSelection.h"

#include "platform/db/NamedStatement.h"
#include "platform/db/RowCursor.h"

namespace {

// Logs one finding per row of the check, whose one column names the record.
void report(const LicitaconFileContext &context, const QString &check, const ExportFinding &base)
{
    // The statement has no named parameters because the run's filters are already spliced into the
    // SQL text.
    RowCursor cursor(context.connection, NamedStatement {check, {}});
    cursor.open();
    while (cursor.next()) {
        ExportFinding finding = base;
        // The template's id holds a %1 placeholder. For example, CONTRATO: %1, DTASSI with the row
        // 12/2023 gives CONTRATO: 12/2023, DTASSI.
        finding.id = base.id.arg(cursor.text(0).trimmed());
        context.findings(finding);
    }
}

} // namespace

void LicitaconUndatedRecords::reportTenders(const LicitaconFileContext &context)
{
    // The inner join keeps only tenders that have a CADLICITACAO row, and unsentTenders appends
    // its condition to the where clause. The id template is tenderId over a literal %1, so report
    // puts each process code into it.
    report(context,
           QStringLiteral("select a.PROCLIC from CADLIC a inner join CADLICITACAO z on "
                          "z.NUMLIC = a.NUMLIC where a.DATAE is null")
                   + LicitaconSelection::unsentTenders(context.run)
                   + QStringLiteral(" order by a.PROCLIC"),
           {QStringLiteral("LIC99"), QStringLiteral("LICITACAO"),
            LicitaconRefusedValues::tenderId(QStringLiteral("%1")) + QStringLiteral(", DATAE"),
            QStringLiteral("Licitação deixada fora dos arquivos: a data da licitação (DATAE) não "
                           "está informada."),
            QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES A DATA DA LICITAÇÃO QUE "
                           "ESTÁ SENDO GERADA.")});
}

void LicitaconUndatedRecords::reportContracts(const LicitaconFileContext &context)
{
    const LicitaconRun &run = context.run;
    // A contract is named by its number cast to text, a slash and its year, so a null year gives a
    // name ending in the slash, such as 15/. The where text ends in "and" so that
    // documentedUnsentContract's condition follows it, and order by 1 sorts by that built text.
    report(context,
           QStringLiteral("select cast(%1 as varchar(20)) || '/' || coalesce(cast(a.ANO as "
                          "varchar(4)), '') from CONTRATOS a where a.DTASSI is null and ")
                           .arg(run.parameters.contractNumberAs(QStringLiteral("a")))
                   + LicitaconSelection::documentedUnsentContract(QStringLiteral("a"))
                   + run.entity.filterAs(QStringLiteral("a")) + QStringLiteral(" order by 1"),
           {QStringLiteral("CON99"), QStringLiteral("CONTRATO"),
            QStringLiteral("CONTRATO: %1, DTASSI"),
            QStringLiteral("Contrato deixado fora dos arquivos: a data de assinatura (DTASSI) não "
                           "está informada."),
            QStringLiteral("INFORME NO MODULO COMPRAS MENU CONTRATOS A DATA DE ASSINATURA DO "
                           "CONTRATO QUE ESTÁ SENDO GERADO.")});
}
