/*
 * Builds the EVENTO_LIC lines. statement() selects each coded event of the run's tenders, joined
 * to its publication document, the appeal that document answers and that appeal's creditor.
 * baseRows() selects the same events without those joins. prepare() resolves the column indexes
 * once per cursor into m_columns, and format() reads them for every row. format() calls check()
 * before writing anything, so a row's findings are raised before its fields. The layout decides
 * whether two trailing empty fields follow.
 */
#include "EventoLicFile.h"

#include "LicitaconLine.h"
#include "LicitaconRefusedValues.h"
#include "LicitaconRun.h"
#include "LicitaconSelection.h"
#include "LicitaconSentCandidates.h"
#include "LicitaconValues.h"

#include "platform/db/RowCursor.h"
#include "platform/text/Delphi.h"

EventoLicFile::EventoLicFile(const LicitaconFileContext &context)
    : m_context(context)
{ }

NamedStatement EventoLicFile::statement()
{
    // The document and appeal joins are left joins, so an event without them still yields a row,
    // with their columns null. DISTINCT keeps whole rows, so an event whose documents differ in
    // VEICPUB or in appeal yields one row per combination. In the order by, positions 10, 2, 1, 8
    // and 3 are modality, year, tender number, event sequence and event date.
    NamedStatement statement {
            QStringLiteral("select distinct c.NUMPRO as NR_LICITACAO, c.ANO as ANO_LICITACAO, "
                           "a.DT_EVENTO, a.TIPO_FASE, a.TIPO_EVENTO, ")
                    + LicitaconValues::documentTypeSql(QStringLiteral("d"))
                    + QStringLiteral(" as TP_DOCUMENTO_AUTOR, d.AUDESP_NUMERO as "
                                     "NR_DOCUMENTO_AUTOR, a.SQ_EVENTO, b.VEICPUB, ")
                    + LicitaconValues::modalityCodeSql(QStringLiteral("c.ESPECIETCE"))
                    + QStringLiteral(
                            " as CD_TIPO_MODALIDADE, r.RESULTADO, r.DT_RECURSO, c.PROCLIC, "
                            "d.CODIF, d.NOME, c.NUMLIC "
                            "from KOVAL_EVENTO a left join KOVAL_DOCUMENTO b on b.CODEVENTO = "
                            "a.CODEVENTO inner join CADLICITACAO z on z.NLICITACAO = a.NUMLIC "
                            "inner join CADLIC c on c.NUMLIC = z.NUMLIC")
                    + m_context.run.entity.joinAs(QStringLiteral("c"))
                    + QStringLiteral(
                            " left join RECURSO_INTERPOSICAO_LIC r on r.NUMLIC = b.NUMLIC and "
                            "r.SESSAO = b.SESSAO and r.COD_RECURSO = b.COD_RECURSO "
                            "left join DESFOR d on d.CODIF = r.CODIF "
                            "where a.TIPO = 'L' and substring(a.TIPO_EVENTO from 1 for 3) not "
                            "in ('', '___')")
                    + LicitaconSelection::tenders(m_context.run, QStringLiteral("c"))
                    + QStringLiteral(" order by 10, 2, 1, 8, 3"),
            {}};
    // Runs after the text is complete, so the run's selection values are bound to the finished
    // statement.
    LicitaconSelection::bind(statement, m_context.run);
    return statement;
}

NamedStatement EventoLicFile::baseRows()
{
    const LicitaconRun &run = m_context.run;
    // Uses the same event filter as statement() but no document or appeal joins, so each event is
    // counted once whatever its documents.
    NamedStatement statement {
            QStringLiteral("select distinct c.NUMLIC, c.PROCLIC, a.DT_EVENTO, a.TIPO_FASE, "
                           "a.TIPO_EVENTO, a.SQ_EVENTO from ")
                    + LicitaconSelection::tenderSource(run, QStringLiteral("c"),
                                                       QStringLiteral("z"))
                    + QStringLiteral(" inner join KOVAL_EVENTO a on a.NUMLIC = z.NLICITACAO "
                                     "where a.TIPO = 'L' and substring(a.TIPO_EVENTO from 1 for "
                                     "3) not in ('', '___')")
                    + LicitaconSelection::tenders(run, QStringLiteral("c")),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

void EventoLicFile::prepare(const RowCursor &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // An event without publication or appeal leaves their fields empty; a missing event date
    // is logged by check().
    const auto optional = [&cursor](QStringView name) {
        return cursor.optionalColumn(name);
    };
    // The initializer follows the declaration order of Columns exactly. DT_RECURSO lands in
    // dtJulgamento and CD_TIPO_MODALIDADE in modalidade, so reordering either list shifts every
    // later index.
    m_columns = {cursor.optionalColumn(u"NR_LICITACAO"),
                 cursor.optionalColumn(u"ANO_LICITACAO"),
                 optional(u"DT_EVENTO"),
                 column(u"TIPO_FASE"),
                 column(u"TIPO_EVENTO"),
                 column(u"TP_DOCUMENTO_AUTOR"),
                 optional(u"NR_DOCUMENTO_AUTOR"),
                 column(u"SQ_EVENTO"),
                 optional(u"VEICPUB"),
                 column(u"CD_TIPO_MODALIDADE"),
                 optional(u"RESULTADO"),
                 optional(u"DT_RECURSO"),
                 column(u"PROCLIC"),
                 optional(u"CODIF"),
                 optional(u"NOME"),
                 column(u"NUMLIC")};
}

void EventoLicFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    // check() runs before any field is written; its findings are raised and the line is still
    // produced.
    check(row);
    LicitaconLine fields(line);
    // The first nine fields are tender number and year, modality, event sequence, phase and event
    // as court codes, event date (empty when null), trimmed publication vehicle and a fixed empty
    // field.
    fields.text(row.text(c.nrLicitacao))
            .text(row.text(c.anoLicitacao))
            .text(row.text(c.modalidade))
            .text(row.text(c.sqEvento))
            .text(LicitaconValues::courtCode(row.text(c.tipoFase)))
            .text(LicitaconValues::courtCode(row.text(c.tipoEvento)))
            .date(row.date(c.dtEvento))
            .text(Delphi::Trim(row.text(c.veicPub)))
            .empty();
    // The appeal's creditor from DESFOR is the author document. For an event without an appeal,
    // all of these values come from null columns.
    LicitaconRefusedValues::writeDocument(
            fields, m_context.findings, QStringLiteral("EVENTO_LIC"),
            {row.text(c.codif), row.text(c.nome), row.text(c.tpDocumentoAutor),
             row.text(c.nrDocumentoAutor), LicitaconRefusedValues::EmptyNumber::Refused});
    // Only a result of exactly Desprovido gives I; any other result, including none, gives D. For
    // example, an event without an appeal writes an empty judgement date and D.
    fields.date(row.date(c.dtJulgamento))
            .text(row.text(c.resultado) == u"Desprovido" ? QStringLiteral("I")
                                                         : QStringLiteral("D"));
    // Layout 1.3 ends at 13 fields. Any other trimmed layout value adds two empty fields, giving
    // 15.
    if (Delphi::Trim(m_context.run.Layout) != u"1.3")
        fields.empty(2);
}

void EventoLicFile::check(const RowCursor &row)
{
    const Columns &c = m_columns;
    const QString tipo = QStringLiteral("EVENTO_LIC");
    // The tender id built from PROCLIC identifies the row in every finding below.
    const QString tender = LicitaconRefusedValues::tenderId(row.text(c.procLic));
    LicitaconRefusedValues::checkModality(m_context.findings, tipo, tender, row.text(c.modalidade));
    LicitaconRefusedValues::checkTenderNumber(m_context.findings, tipo, tender,
                                              row.text(c.nrLicitacao));
    // This is the only field check in this file. The line still writes an empty date, and the
    // finding carries the event sequence beside the tender, with NUMLIC as the sent-candidate
    // tender.
    if (row.isNull(c.dtEvento))
        m_context.findings({QStringLiteral("LEV07"), tipo,
                            tender + QStringLiteral(", EVENTO: ") + row.text(c.sqEvento),
                            QStringLiteral("Data do Evento da Licitação não informada."),
                            QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > "
                                           "04.04.FASES DA LICITAÇÃO A DATA DO EVENTO."),
                            LicitaconSentCandidates::tender(row.integer(c.numLic))});
}
