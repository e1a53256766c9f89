/*
 * Builds the EVENTO_CON export, one line per contract event up to the end date whose document code
 * is neither CTR nor ODC. events joins with union three kinds of select, each over both tender
 * sources: events tied to an additive term, events tied to an apostille, and all other events. The
 * caller gives events its select list and date test, and statement and the undated report in
 * writeBody both build their queries through it. prepare maps the columns before format writes
 * each row.
 */
#include "EventoConFile.h"

#include "ContractSql.h"

#include "licitacon/LicitaconLeftOutRecords.h"
#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconSelection.h"

#include "platform/db/RowCursor.h"
#include "platform/text/Delphi.h"

namespace {

// The three kinds of event: tied to an additive term, tied to an apostille, any other.
struct EventKind
{
    // This join goes right after the event tables and is empty for the kind with no amendment.
    QString join;
    // This condition goes right after the event code in the where clause.
    QString codes;
    // The SQL expression written as NR_REGISTRO.
    QString registro;
};

// The kinds' conditions and the untied-amendment report share this one list, so the amendment
// events the lines leave out are the ones the report looks at.
const QString amendmentCodes = QStringLiteral("('APO', 'TAD', 'ECP')");

} // namespace

EventoConFile::EventoConFile(const LicitaconFileContext &context)
    : m_context(context)
    , m_key(context, QStringLiteral("EVENTO_CON"))
{ }

NamedStatement EventoConFile::statement()
{
    const LicitaconRun &run = m_context.run;
    const QString eventCode = ContractSql::eventCode(QStringLiteral("a"));
    const auto lineColumns = [&run, &eventCode](const ContractSql::TenderSource &source,
                                                const QString &registro) {
        // Every kind casts registro to varchar(20), so the column has the same type in each branch
        // of the union.
        return source.columns + ContractSql::contractColumns(run, QStringLiteral("e"))
               + QStringLiteral("a.DT_EVENTO, ") + eventCode
               + QStringLiteral(" as CD_TIPO_EVENTO, a.SQ_EVENTO, cast(") + registro
               + QStringLiteral(" as varchar(20)) as NR_REGISTRO, b.TITULO, ")
               + ContractSql::documentName(QStringLiteral("e"), QStringLiteral("a"),
                                           QStringLiteral("b"))
               + QStringLiteral(" as NOME_ARQUIVO_DOCUMENTO, b.VEICPUB as TP_VEICULO_PUBLICACAO");
    };
    // By publication vehicle, tender year and number, contract number, event code and sequence.
    NamedStatement statement {events(lineColumns, QStringLiteral("a.DT_EVENTO <= :DTFIM"))
                                      + QStringLiteral(" order by 13, 2, 1, 4, 8, 9"),
                              {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

NamedStatement EventoConFile::baseRows()
{
    // This keeps the lines' end date and document-code test and adds TIPO = 'C', but it does not
    // split events by kind.
    return ContractSql::contractEventsBase(
            m_context.run, QStringLiteral("a.DT_EVENTO <= :DTFIM and a.TIPO = 'C' and ")
                                   + ContractSql::documentCode(QStringLiteral("a"))
                                   + QStringLiteral(" not in ('CTR', 'ODC')"));
}

void EventoConFile::writeBody(LicitaconFileBody &body)
{
    // The report needs only the event's identifying columns, so the source and the kind's registro
    // are ignored. The select still goes through events, so undated events are picked by the same
    // three kinds.
    const auto keyColumns = [this](const ContractSql::TenderSource &, const QString &) {
        return LicitaconLeftOutRecords::contractEventColumns(m_context.run);
    };
    LicitaconLeftOutRecords::reportUndatedContractEvents(
            m_context, QStringLiteral("ECO99"), QStringLiteral("EVENTO_CON"),
            events(keyColumns, QStringLiteral("a.DT_EVENTO is null")));
    // An amendment's event is written with the additive term or apostille it is tied to.
    LicitaconLeftOutRecords::reportContractEventsLeftOut(
            m_context, QStringLiteral("EVENTO_CON"),
            LicitaconLeftOutRecords::untiedAmendment(QStringLiteral("ECO98")),
            ContractSql::untiedAmendmentEvents(
                    m_context.run, amendmentCodes,
                    QStringLiteral(" and a.DT_EVENTO <= :DTFIM and ")
                            + ContractSql::documentCode(QStringLiteral("a"))
                            + QStringLiteral(" not in ('CTR', 'ODC')")));
    LicitaconFileWriter::writeBody(body);
}

QString EventoConFile::events(const Selected &columns, const QString &dateTest) const
{
    const LicitaconRun &run = m_context.run;
    const QString eventCode = ContractSql::eventCode(QStringLiteral("a"));
    // An event with an amendment code reaches the lines only through the additive or apostille
    // inner join, because the other kind excludes those codes. If it is tied to neither, it
    // matches no branch and is left to the ECO98 report.
    const auto branches = [&](const EventKind &kind) {
        return [&](const ContractSql::TenderSource &source) {
            return QStringLiteral("select distinct ") + columns(source, kind.registro)
                   + ContractSql::contractEvents(run, source) + kind.join
                   + QStringLiteral(" where ") + dateTest + QStringLiteral(" and ")
                   + ContractSql::documentCode(QStringLiteral("a"))
                   + QStringLiteral(" not in ('CTR', 'ODC') and ") + eventCode + kind.codes
                   + source.condition + ContractSql::contractEventConditions(run);
        };
    };
    const EventKind additive {ContractSql::amendmentJoin(QStringLiteral("inner"),
                                                         QStringLiteral("CONTRATOSADITAMENTO"),
                                                         QStringLiteral("cad")),
                              QStringLiteral(" in ") + amendmentCodes,
                              QStringLiteral("replace(cad.TERMO, '/', '')")};
    const EventKind apostille {ContractSql::amendmentJoin(QStringLiteral("inner"),
                                                          QStringLiteral("CONTRATOSAPOSTILAMENTO"),
                                                          QStringLiteral("cap")),
                               QStringLiteral(" in ") + amendmentCodes,
                               QStringLiteral("replace(cap.TERMO, '/', '')")};
    const EventKind other {QString(), QStringLiteral(" not in ") + amendmentCodes,
                           QStringLiteral("''")};
    QStringList kinds;
    for (const EventKind *kind : {&additive, &apostille, &other})
        kinds << ContractSql::bothSources(QStringLiteral("e"), QStringLiteral("e"),
                                          branches(*kind));
    // A plain union merges rows that repeat across kinds, but rows that differ in NR_REGISTRO stay
    // apart.
    return kinds.join(QStringLiteral(" union "));
}

void EventoConFile::prepare(const RowCursor &cursor)
{
    m_key.prepare(cursor);
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // An event published nowhere leaves the vehicle empty.
    const auto optional = [&cursor](QStringView name) {
        return cursor.optionalColumn(name);
    };
    // This list goes by position and must keep the member order of Columns.
    m_columns = {column(u"DT_EVENTO"), column(u"CD_TIPO_EVENTO"),
                 column(u"SQ_EVENTO"), column(u"NR_REGISTRO"),
                 column(u"TITULO"),    optional(u"TP_VEICULO_PUBLICACAO")};
}

void EventoConFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    const QString sequence = row.text(c.sqEvento);
    // A blank sequence is logged under ECO07 with the document title added to the key. The line is
    // still written with the sequence as it came.
    if (Delphi::Trim(sequence).isEmpty())
        m_context.findings(
                {QStringLiteral("ECO07"), QStringLiteral("EVENTO_CON"),
                 m_key.id(row) + QStringLiteral(", TIPO DE DOCUMENTO: ") + row.text(c.titulo),
                 QStringLiteral("Sequência do Evento não informado."),
                 QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS A "
                                "SEQUÊNCIA DO EVENTO NÃO PODE ESTAR VAZIO.")});
    LicitaconLine fields(line);
    m_key.write(row, fields, false);
    // The registry number follows an empty field and two more empty fields close the line. For
    // events of the other kind the number is the empty string.
    fields.text(sequence)
            .text(row.text(c.codigoEvento))
            .date(row.date(c.dtEvento))
            .text(row.text(c.veiculo))
            .empty()
            .text(row.text(c.registro))
            .empty(2);
}
