/*
 * Builds the DOCUMENTO_CON export, one line per document of a contract event. eventsOf holds the
 * FROM and WHERE used by statement, by the undated-event report in writeBody and by
 * countStatement. So all three see the same events under the same joins and differ only in the
 * select list and the date test. prepare maps the columns before format reads them. format saves
 * each document through the context's documents store unless skipped rules it out, then writes the
 * key, sequence, document code and file name.
 */
#include "DocumentoConFile.h"

#include "ContractSql.h"

#include "licitacon/LicitaconDocuments.h"
#include "licitacon/LicitaconLeftOutRecords.h"
#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconSelection.h"
#include "licitacon/LicitaconValues.h"

#include "platform/db/RowCursor.h"
#include "platform/text/Delphi.h"

DocumentoConFile::DocumentoConFile(const LicitaconFileContext &context)
    : m_context(context)
    , m_key(context, QStringLiteral("DOCUMENTO_CON"))
{ }

namespace {

// eventsOf's default and baseRows both use this test, so the lines and the base rows stop at the
// same end date.
const QString upToTheEnd = QStringLiteral("a.DT_EVENTO <= :DTFIM");

// From the events of the source's contracts, with their documents and the additive term or
// apostille each is tied to, to the conditions of the lines: the events whose date meets
// dateTest (up to the end date), every event but those whose whole type is "CON".
QString eventsOf(const LicitaconRun &run, const ContractSql::TenderSource &source,
                 const QString &dateTest = upToTheEnd)
{
    // The left joins keep events tied to no additive term or apostille. An event that matches
    // several amendment rows gives one joined row for each.
    return ContractSql::contractEvents(run, source)
           + ContractSql::amendmentJoin(QStringLiteral("left"),
                                        QStringLiteral("CONTRATOSADITAMENTO"),
                                        QStringLiteral("cad"))
           + ContractSql::amendmentJoin(QStringLiteral("left"),
                                        QStringLiteral("CONTRATOSAPOSTILAMENTO"),
                                        QStringLiteral("cap"))
           + QStringLiteral(" where ") + dateTest + QStringLiteral(" and a.TIPO_EVENTO <> 'CON'")
           + source.condition + ContractSql::contractEventConditions(run);
}

} // namespace

NamedStatement DocumentoConFile::statement()
{
    const LicitaconRun &run = m_context.run;
    const QString eventCode = ContractSql::eventCode(QStringLiteral("a"));
    const auto branch = [&run, &eventCode](const ContractSql::TenderSource &source) {
        // SQ_EVENTO is sent only when the event code is non-empty, so an event with an empty code
        // gets an empty sequence.
        return QStringLiteral("select distinct ") + source.columns
               + ContractSql::contractColumns(run, QStringLiteral("e"))
               + QStringLiteral("b.ARQDIGITAL, b.TPARQDIGITAL, case when ") + eventCode
               + QStringLiteral(" <> '' then cast(a.SQ_EVENTO as varchar(10)) else '' end as "
                                "SQ_EVENTO, ")
               + eventCode + QStringLiteral(" as CD_TIPO_EVENTO, ")
               + ContractSql::documentCode(QStringLiteral("a"))
               + QStringLiteral(" as CD_TIPO_DOCUMENTO, ")
               + ContractSql::documentName(QStringLiteral("e"), QStringLiteral("a"),
                                           QStringLiteral("b"))
               + QStringLiteral(" as NOME_ARQUIVO_DOCUMENTO") + eventsOf(run, source);
    };
    // By modality, tender year and number, contract number, document extension and sequence.
    NamedStatement statement {
            ContractSql::bothSources(QStringLiteral("e"), QStringLiteral("e"), branch)
                    + QStringLiteral(" order by 3, 2, 1, 4, 8, 9"),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

NamedStatement DocumentoConFile::baseRows()
{
    const LicitaconRun &run = m_context.run;
    const QString eventCode = ContractSql::eventCode(QStringLiteral("a"));
    // This applies the lines' date and "CON" tests directly on KOVAL_EVENTO, adds TIPO = 'C' and
    // leaves out the tender joins. "distinct" lists each sequence, event code and document code
    // once per contract.
    NamedStatement statement {
            QStringLiteral("select distinct e.CODIGO as CODIGO_CONTRATO, ")
                    + ContractSql::contractColumns(run, QStringLiteral("e"))
                    + QStringLiteral("case when ") + eventCode
                    + QStringLiteral(" <> '' then cast(a.SQ_EVENTO as varchar(10)) else '' end, ")
                    + eventCode + QStringLiteral(", ")
                    + ContractSql::documentCode(QStringLiteral("a"))
                    + QStringLiteral(" from KOVAL_EVENTO a inner join CONTRATOS e on e.CODIGO = "
                                     "a.CONTRATO")
                    + run.entity.joinAs(QStringLiteral("e")) + QStringLiteral(" where ")
                    + upToTheEnd + QStringLiteral(" and a.TIPO_EVENTO <> 'CON' and a.TIPO = 'C'")
                    + LicitaconSelection::contractBase(run, QStringLiteral("e")),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

void DocumentoConFile::writeBody(LicitaconFileBody &body)
{
    const LicitaconRun &run = m_context.run;
    // eventsOf runs here with its date test switched to null dates, so the events reported under
    // DCO99 are the ones the lines would take if they had a date.
    const auto branch = [&run](const ContractSql::TenderSource &source) {
        return QStringLiteral("select distinct ")
               + LicitaconLeftOutRecords::contractEventColumns(run)
               + eventsOf(run, source, QStringLiteral("a.DT_EVENTO is null"));
    };
    LicitaconLeftOutRecords::reportUndatedContractEvents(
            m_context, QStringLiteral("DCO99"), QStringLiteral("DOCUMENTO_CON"),
            ContractSql::bothSources(QStringLiteral("e"), QStringLiteral("e"), branch));
    LicitaconFileWriter::writeBody(body);
}

// The joined rows of the lines' events, each counted: rows the lines' "distinct" merges count
// once each.
std::optional<NamedStatement> DocumentoConFile::countStatement()
{
    const LicitaconRun &run = m_context.run;
    const auto branch = [&run](const ContractSql::TenderSource &source) {
        return QStringLiteral("select count(*) as RECORDS") + eventsOf(run, source);
    };
    // "union all" keeps the count from each source. With a plain union, two branches that both
    // count 3 would merge into one row and sum to 3 instead of 6. coalesce turns a null sum into
    // 0.
    NamedStatement statement {QStringLiteral("select coalesce(sum(RECORDS), 0) from (")
                                      + ContractSql::bothSources(QStringLiteral("e"),
                                                                 QStringLiteral("e"), branch,
                                                                 QStringLiteral("union all"))
                                      + QStringLiteral(") SOURCES"),
                              {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

void DocumentoConFile::prepare(const RowCursor &cursor)
{
    m_key.prepare(cursor);
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // A document without a file, or without its extension, leaves the file name empty; one
    // with contents but no extension is named by the documents' finding.
    const auto optional = [&cursor](QStringView name) {
        return cursor.optionalColumn(name);
    };
    optional(u"TPARQDIGITAL");
    // This list goes by position and must keep the member order of Columns.
    m_columns = {column(u"ARQDIGITAL"), column(u"SQ_EVENTO"), column(u"CD_TIPO_EVENTO"),
                 column(u"CD_TIPO_DOCUMENTO"), optional(u"NOME_ARQUIVO_DOCUMENTO")};
}

void DocumentoConFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    const QByteArray content = row.value(c.documento).toBytes();
    const QString documentCode = row.text(c.codigoDocumento);
    // The cleaned name stays on the line when nothing is saved. When the document is saved, the
    // name that save returns replaces it. A row with neither a name nor content is never saved.
    QString name = LicitaconDocuments::cleanName(row.text(c.nome));
    const bool named = !Delphi::Trim(row.text(c.nome)).isEmpty();
    if (!skipped(content, row.text(c.codigoEvento), documentCode)
        && (named || LicitaconDocuments::hasContent(content)))
        name = m_context.documents.save(QStringLiteral("DOCUMENTO_CON"), m_key.id(row),
                                        row.text(c.nome), content);
    LicitaconLine fields(line);
    m_key.write(row, fields, false);
    fields.text(row.text(c.sqEvento)).text(documentCode).text(name);
}

bool DocumentoConFile::skipped(const QByteArray &content, const QString &eventCode,
                               const QString &documentCode)
{
    // A document with content is never skipped, whatever its event.
    if (LicitaconDocuments::hasContent(content))
        return false;
    // An empty document is skipped for the listed event codes. For a TAD or APO event it is
    // skipped only when the document code is that same TAD or APO, and any other empty document is
    // kept.
    return LicitaconValues::occursIn(eventCode,
                                     QStringLiteral("ORD,SCD,SCC,SCO,REC,AOC,ADC,RES,TRD,TRP,PUC,"))
           || (LicitaconValues::occursIn(eventCode, QStringLiteral("TAD"))
               && LicitaconValues::equals(documentCode, QStringLiteral("TAD")))
           || (LicitaconValues::occursIn(eventCode, QStringLiteral("APO"))
               && LicitaconValues::equals(documentCode, QStringLiteral("APO")));
}
