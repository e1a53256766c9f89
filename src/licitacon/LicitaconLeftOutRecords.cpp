/*
 * Finds tenders and contracts that the export would leave out and logs one finding for each
 * through report(). report() binds the run's selection parameters, walks the rows of a check
 * statement and hands each row to a lambda that builds the ExportFinding. Each check is SQL put
 * together from fixed text, the entity's join and filter for the alias, and LicitaconSelection's
 * conditions, so each lambda reads columns by position in the order its select lists them.
 * Contract checks name the contract through contractNumber(), whose expression depends on the
 * run's parameters.
 */
#include "LicitaconLeftOutRecords.h"

#include "LicitaconFileContext.h"
#include "LicitaconRefusedValues.h"
#include "LicitaconRun.h"
#include "LicitaconSelection.h"
#include "LicitaconSentCandidates.h"

#include "shell/RecordNames.h"

#include "platform/db/NamedStatement.h"
#include "platform/db/RowCursor.h"

namespace {

// Solution text of the undated-tender finding (LIC99).
const QString tenderSolution = QStringLiteral(
        "INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES A DATA DA LICITAÇÃO QUE ESTÁ SENDO GERADA.");

// The first words of a finding of a left-out contract: "O contrato K100/19 ficou fora dos
// arquivos: ".
QString contractLeftOut(const QString &codigo)
{
    // The trailing ": " lets the caller append what the contract lacks; codigo is passed as the
    // select returns it, untrimmed.
    return QStringLiteral("O ") + RecordNames::contract(codigo)
           + QStringLiteral(" ficou fora dos arquivos: ");
}

} // namespace

QString LicitaconLeftOutRecords::contractNumber(const LicitaconRun &run, const QString &contract)
{
    // For alias "e" with default parameters this gives "cast(e.CONTRATONUM as varchar(20)) || '/'
    // || coalesce(cast(e.ANO as varchar(4)), '')". The coalesce turns a null year into "123/"
    // rather than a null for the whole concatenation; a null number is not coalesced and still
    // yields null.
    return QStringLiteral(
                   "cast(%1 as varchar(20)) || '/' || coalesce(cast(%2.ANO as varchar(4)), '')")
            .arg(run.parameters.contractNumberAs(contract), contract);
}

void LicitaconLeftOutRecords::report(
        const LicitaconFileContext &context, const QString &check,
        const std::function<ExportFinding(const RowCursor &row)> &findingOf)
{
    // The statement starts with no bound values; bind() must add the run's parameters before the
    // cursor opens, or the check's named parameters have nothing to take. A check with no rows
    // logs nothing.
    NamedStatement statement {check, {}};
    LicitaconSelection::bind(statement, context.run);
    RowCursor cursor(context.connection, statement);
    cursor.open();
    // The row is handed over only for the call, so each lambda reads its values at once.
    while (cursor.next())
        context.findings(findingOf(cursor));
}

void LicitaconLeftOutRecords::reportUndatedTenders(const LicitaconFileContext &context)
{
    // The inner join keeps only tenders that have a header in CADLICITACAO. Column 0 (PROCLIC)
    // names the finding, and column 1 (NUMLIC) gives the tender that the finding marks as left
    // out.
    report(context,
           QStringLiteral("select a.PROCLIC, a.NUMLIC from CADLIC a")
                   + context.run.entity.joinAs(QStringLiteral("a"))
                   + QStringLiteral(" inner join CADLICITACAO z on z.NUMLIC = a.NUMLIC where "
                                    "a.DATAE is null")
                   + LicitaconSelection::unsentTenders(context.run)
                   + QStringLiteral(" order by a.PROCLIC"),
           [](const RowCursor &row) {
               // The key reads, for example, "LICITAÇÃO: 0042, DATAE" for process code "0042 ".
               return ExportFinding {
                       QStringLiteral("LIC99"),
                       QStringLiteral("LICITACAO"),
                       LicitaconRefusedValues::tenderId(row.text(0).trimmed())
                               + QStringLiteral(", DATAE"),
                       QStringLiteral("Licitação deixada fora dos arquivos: a data da licitação "
                                      "(DATAE) não está informada."),
                       tenderSolution,
                       LicitaconSentCandidates::tender(row.integer(1))};
           });
}

void LicitaconLeftOutRecords::reportDetachedTenderHeaders(const LicitaconFileContext &context)
{
    // The explicit null test is needed because "ENVIOU_TCE <> 'S'" is unknown for a null value and
    // would drop never-sent headers.
    report(context,
           QStringLiteral("select z.PROCLIC from CADLICITACAO z")
                   + context.run.entity.joinAs(QStringLiteral("z"))
                   + QStringLiteral(" where z.NUMLIC is null and ")
                   + LicitaconSelection::documentedTenderEvent(QStringLiteral("z"))
                   + QStringLiteral(" and (z.ENVIOU_TCE is null or z.ENVIOU_TCE <> 'S')")
                   + context.run.entity.filterAs(QStringLiteral("z"))
                   + QStringLiteral(" order by z.PROCLIC"),
           [](const RowCursor &row) {
               // The finding carries no left-out record, as there is no NUMLIC to name a tender
               // by.
               return ExportFinding {
                       QStringLiteral("LIC98"), QStringLiteral("LICITACAO"),
                       LicitaconRefusedValues::tenderId(row.text(0).trimmed())
                               + QStringLiteral(", NUMLIC"),
                       QStringLiteral("Licitação deixada fora dos arquivos: o controle da "
                                      "licitação (CADLICITACAO) não indica a licitação "
                                      "(NUMLIC)."),
                       QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA PARA LIGAR O "
                                      "CONTROLE DA LICITAÇÃO À SUA LICITAÇÃO.")};
           });
}

void LicitaconLeftOutRecords::reportUndatedContracts(const LicitaconFileContext &context)
{
    const LicitaconRun &run = context.run;
    // Column 1 is the contract number and column 2 the key. "order by 1" sorts the varchar number
    // as text, so "10/19" comes before "9/19".
    report(context,
           QStringLiteral("select ") + contractNumber(run, QStringLiteral("a"))
                   + QStringLiteral(", a.CODIGO from CONTRATOS a")
                   + run.entity.joinAs(QStringLiteral("a"))
                   + QStringLiteral(" where a.DTASSI is null and ")
                   + LicitaconSelection::documentedUnsentContract(QStringLiteral("a"))
                   + run.entity.filterAs(QStringLiteral("a")) + QStringLiteral(" order by 1"),
           [](const RowCursor &row) {
               return ExportFinding {
                       QStringLiteral("CON99"),
                       QStringLiteral("CONTRATO"),
                       QStringLiteral("CONTRATO: %1, DTASSI").arg(row.text(0).trimmed()),
                       QStringLiteral("Contrato deixado fora dos arquivos: a data de assinatura "
                                      "(DTASSI) não está informada."),
                       QStringLiteral("INFORME NO MODULO COMPRAS MENU CONTRATOS A DATA DE "
                                      "ASSINATURA DO CONTRATO QUE ESTÁ SENDO GERADO."),
                       LicitaconSentCandidates::contract(row.text(1))};
           });
}

void LicitaconLeftOutRecords::reportUnlinkedContracts(const LicitaconFileContext &context,
                                                      const UnlinkedContract &link)
{
    const LicitaconRun &run = context.run;
    // Columns are key, number and the linking column as text. A contract with a null DTASSI fails
    // "<= :DTFIM" and is not reported here; CON99 covers it.
    report(context,
           QStringLiteral("select a.CODIGO, ") + contractNumber(run, QStringLiteral("a"))
                   + QStringLiteral(", cast(a.%1 as varchar(20)) from CONTRATOS a").arg(link.column)
                   + run.entity.joinAs(QStringLiteral("a"))
                   + QStringLiteral(" where a.DTASSI <= :DTFIM and not %1 and ").arg(link.linked)
                   + LicitaconSelection::documentedUnsentContract(QStringLiteral("a"))
                   + run.entity.filterAs(QStringLiteral("a")) + QStringLiteral(" order by 2"),
           [&link](const RowCursor &row) {
               return ExportFinding {
                       link.code,
                       QStringLiteral("CONTRATO"),
                       QStringLiteral("CONTRATO: %1, %2").arg(row.text(1).trimmed(), link.column),
                       contractLeftOut(row.text(0)) + link.lacking.arg(row.text(2).trimmed()),
                       link.solution,
                       LicitaconSentCandidates::contract(row.text(0))};
           });
}

void LicitaconLeftOutRecords::reportUnlinkedContracts(const LicitaconFileContext &context)
{
    // Two independent checks, so a contract missing both its contractor and its tender gets two
    // findings.
    reportUnlinkedContracts(
            context,
            {QStringLiteral("CON98"), QStringLiteral("CODIF"),
             LicitaconSelection::registeredContractor(QStringLiteral("a")),
             QStringLiteral("o contratado (fornecedor %1) não está no cadastro de fornecedores."),
             QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.11.CADASTRO DE "
                            "CONTRATOS O FORNECEDOR CONTRATADO.")});
    // A contract with a null NUMLIC makes the exists false, so it is reported as well.
    reportUnlinkedContracts(
            context,
            {QStringLiteral("CON97"), QStringLiteral("NUMLIC"),
             QStringLiteral("exists (select 1 from CADLICITACAO x where x.NLICITACAO = "
                            "a.NUMLIC)"),
             QStringLiteral("a licitação do contrato (%1) não está cadastrada."),
             QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.11.CADASTRO DE "
                            "CONTRATOS A LICITAÇÃO DO CONTRATO.")});
}

QString LicitaconLeftOutRecords::contractEventColumns(const LicitaconRun &run)
{
    // The column order (key, number, event sequence) is what reportContractEventsLeftOut reads as
    // columns 0, 1 and 2 and orders by.
    return QStringLiteral("e.CODIGO, ") + contractNumber(run, QStringLiteral("e"))
           + QStringLiteral(" as CONTRATO, a.SQ_EVENTO");
}

void LicitaconLeftOutRecords::reportUndatedContractEvents(const LicitaconFileContext &context,
                                                          const QString &code, const QString &tipo,
                                                          const QString &undated)
{
    // Reuses the event report with a gap whose column is DT_EVENTO; the caller's undated union
    // supplies the rows.
    reportContractEventsLeftOut(
            context, tipo,
            {code, QStringLiteral("DT_EVENTO"),
             QStringLiteral("a data do evento (DT_EVENTO) não está informada."),
             QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.11.CADASTRO DE "
                            "CONTRATOS A DATA DO EVENTO DO CONTRATO.")},
            undated);
}

LicitaconLeftOutRecords::ContractEventGap
LicitaconLeftOutRecords::untiedAmendment(const QString &code)
{
    // The caller picks the finding code; column, lacking text and solution are fixed.
    return {code, QStringLiteral("TERMO"),
            QStringLiteral("o termo aditivo ou apostilamento do evento (TERMO e DTLAN) não foi "
                           "encontrado."),
            QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.11.CADASTRO DE "
                           "CONTRATOS O TERMO E A DATA DE LANÇAMENTO DO EVENTO COMO NO ADITIVO "
                           "OU APOSTILAMENTO.")};
}

void LicitaconLeftOutRecords::reportContractEventsLeftOut(const LicitaconFileContext &context,
                                                          const QString &tipo,
                                                          const ContractEventGap &gap,
                                                          const QString &leftOut)
{
    // The order by applies to the whole union, so leftOut must not carry one of its own. Rows come
    // by contract number, then event sequence.
    report(context, leftOut + QStringLiteral(" order by 2, 3"),
           [&tipo, &gap](const RowCursor &row) {
               // Event 3 of a contract gives a message like "O evento 3 do <contract name> ficou
               // fora do arquivo: " followed by gap.lacking.
               return ExportFinding {
                       gap.code,
                       tipo,
                       QStringLiteral("CONTRATO: %1, EVENTO: %2, %3")
                               .arg(row.text(1).trimmed(), row.text(2).trimmed(), gap.column),
                       QStringLiteral("O evento %1 do %2 ficou fora do arquivo: ")
                                       .arg(row.text(2).trimmed(),
                                            RecordNames::contract(row.text(0)))
                               + gap.lacking,
                       gap.solution,
                       LicitaconSentCandidates::contract(row.text(0))};
           });
}
