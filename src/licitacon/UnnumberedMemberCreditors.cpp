/*
 * Finds commission members of the run's tenders whose CPF, with dots, hyphens and slashes removed,
 * equals a creditor's AUDESP_NUMERO while that creditor's INSMF is null. A member is included only
 * when no creditor holds the CPF as its INSMF. The query joins members to their commission, to the
 * tenders citing it and to the run's entity through tender alias "y". Each row becomes one finding
 * built from the caller's code, file and text.
 */
#include "UnnumberedMemberCreditors.h"

#include "LicitaconFileContext.h"
#include "LicitaconLeftOutRecords.h"
#include "LicitaconRefusedValues.h"
#include "LicitaconRun.h"
#include "LicitaconSentCandidates.h"
#include "LicitaconSolutions.h"

#include "platform/db/RowCursor.h"

void UnnumberedMemberCreditors::report(const LicitaconFileContext &context, const QString &code,
                                       const QString &tipo, const QString &what)
{
    const LicitaconRun &run = context.run;
    // Only commissions dated up to :DTFIM, or undated, count. Rows are distinct and ordered by
    // creditor code, then CPF, then commission code, which are the query's columns 1, 3 and 4.
    LicitaconLeftOutRecords::report(
            context,
            QStringLiteral("select distinct des.CODIF, des.NOME, c.CPF, d.CODCOMISS from MEMBROS "
                           "c inner join COMISSAO d on d.CODCOMISS = c.CODCOMISS inner join "
                           "LICITCOMISS e on e.CODCOMISS = d.CODCOMISS inner join CADLIC y on "
                           "y.NUMLIC = e.NUMLIC")
                    + run.entity.joinAs(QStringLiteral("y"))
                    + QStringLiteral(
                            " inner join DESFOR des on des.INSMF is null and des.AUDESP_NUMERO = "
                            "replace(replace(replace(c.CPF, '.', ''), '-', ''), '/', '') where "
                            "(d.DATA <= :DTFIM or d.DATA is null) and not exists (select 1 from "
                            "DESFOR x where x.INSMF = c.CPF)")
                    + run.entity.filterAs(QStringLiteral("y"))
                    + QStringLiteral(" order by 1, 3, 4"),
            [&code, &tipo, &what](const RowCursor &row) {
                // The key names the trimmed creditor code and the creditor's name plus ", INSMF".
                // The message fills in the trimmed CPF and commission code, then appends what.
                // Column 3, read as an integer, names the commission whose tenders are held back.
                return ExportFinding {
                        code,
                        tipo,
                        LicitaconRefusedValues::personId(row.text(0).trimmed(), row.text(1))
                                + QStringLiteral(", INSMF"),
                        QStringLiteral("O CPF %1 do membro da comissão %2 é o documento do "
                                       "fornecedor, que não o tem no campo INSMF: ")
                                        .arg(row.text(2).trimmed(), row.text(3).trimmed())
                                + what,
                        LicitaconSolutions::cadastroDeFornecedores(),
                        LicitaconSentCandidates::commission(row.integer(3))};
            });
}
