/*
 * Writes PROPOSTA.txt with one line per bidder's proposal in a tender, its total summed over the
 * bidder's items. Two selects are united: tenders judged globally ("G") and the rest. Both are
 * built from the same joins and conditions, which baseRows() reuses with only the tender, process
 * and bidder columns. format() writes the bidder key, the proposal date, a fixed "C" and the
 * total. The homologation date is written only in the CPC modality.
 */
#include "PropostaFile.h"

#include "LicitaconTenderItems.h"

#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconValues.h"

#include "platform/db/RowCursor.h"

namespace {

using Items = LicitaconTenderItems;

// The entity's tenders first, then each one's header, last session, bidders and their bids by
// their keys.
QString tendersAndBids(const LicitaconRun &run)
{
    // Every join uses this expression as the tender's key, so the plan starts from the entity's
    // tenders.
    const QString key = Items::tenderKeyFirst(QStringLiteral("b"));
    // The final result is a left join on tender, session, bidder and item, so a bid without one
    // keeps its row with CPROF null. DESFOR is also left-joined, so a bid whose creditor is not
    // registered stays too.
    return QStringLiteral(" from CADLIC b") + run.entity.joinAs(QStringLiteral("b"))
           + QStringLiteral(" inner join CADLICITACAO z on z.NUMLIC = %1").arg(key)
           + Items::lastSession(QStringLiteral("b"), key)
           + QStringLiteral(" inner join PROLIC A on A.NUMLIC = %1 inner join CADPRO_PROPOSTA E "
                            "on E.NUMLIC = A.NUMLIC and E.CODIF = A.CODIF left join CADPRO_FINAL "
                            "CPROF on CPROF.NUMLIC = E.NUMLIC and CPROF.ULT_SESSAO = E.SESSAO and "
                            "CPROF.CODIF = E.CODIF and CPROF.ITEMP = E.ITEMP left join DESFOR f on "
                            "f.CODIF = E.CODIF")
                     .arg(key);
}

// The bids of one judging kind, "from ... where ...": globally judged tenders only count the
// bidders in good standing.
QString bids(const LicitaconRun &run, bool global)
{
    QString bidderRow = QStringLiteral("g.NUMLIC = E.NUMLIC and ")
                        + Items::identification(QStringLiteral("b"), QStringLiteral("g"));
    // In global judging a bidder row must be neither status "I" nor HABILITADO "N". A null status
    // or flag counts as active and qualified through COALESCE.
    if (global)
        bidderRow += QStringLiteral(" and COALESCE(g.STATUS, 'A') <> 'I' and "
                                    "COALESCE(g.HABILITADO, 'S') <> 'N'");
    // "1 = 1" lets each appended condition begin with " and ".
    return tendersAndBids(run) + QStringLiteral(" where 1 = 1")
           + Items::proposalTenders(run, QStringLiteral("b"), QStringLiteral("z"))
           + Items::bidderConditions(QStringLiteral("b"), QStringLiteral("E.CODIF"))
           // A bidder row that passes the test, without repeating the bids once a row.
           + QStringLiteral(" and exists (select 1 from PROLICS g where ") + bidderRow
           + QStringLiteral(") and ") + Items::judgingLevel(QStringLiteral("b"))
           + (global ? QStringLiteral(" = 'G'") : QStringLiteral(" <> 'G'"));
}

QString branch(const LicitaconRun &run, bool global)
{
    // Groups on the ten columns before the total, adding a bidder's items. For example, bids of
    // 10.00 and 20.00 without final results give 30.00, while a final result lacking its amount
    // gives null.
    return QStringLiteral("select distinct b.NUMPRO as NR_LICITACAO, b.ANO as ANO_LICITACAO, "
                          "b.PROCLIC, ")
           + Items::modality(QStringLiteral("b")) + QStringLiteral(" as CD_TIPO_MODALIDADE, ")
           + LicitaconValues::documentTypeSql(QStringLiteral("f"))
           + QStringLiteral(
                   " as TP_DOCUMENTO_LICITANTE, f.INSMF as NR_DOCUMENTO_LICITANTE, b.DTENV as "
                   "DT_PROPOSTA, f.CODIF, f.NOME, b.DTHOM, ")
           + Items::finalOrBid(QStringLiteral("CPROF.VATOF"), QStringLiteral("E.VATO1"),
                               Items::Rows::Summed)
           + QStringLiteral(" as VL_TOTAL_PROPOSTA") + bids(run, global)
           + QStringLiteral(" group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
}

} // namespace

PropostaFile::PropostaFile(const LicitaconFileContext &context)
    : m_run(context.run)
    , m_key(context.findings, QStringLiteral("PROPOSTA"))
{ }

NamedStatement PropostaFile::statement()
{
    NamedStatement statement;
    // The union drops rows repeated across the two kinds. Rows are ordered by modality, year and
    // number, then by the remaining columns.
    statement.sql = branch(m_run, false) + QStringLiteral(" union ") + branch(m_run, true)
                    + QStringLiteral(" order by 4, 2, 1, 3, 5, 6, 7, 8, 9, 10, 11");
    Items::bind(statement, m_run);
    return statement;
}

// The bidder of a bid whose creditor is not registered counts too.
NamedStatement PropostaFile::baseRows()
{
    // E.CODIF is used rather than f.CODIF, which is null when the creditor is not in DESFOR.
    // distinct plus the union gives one row per tender, process and bidder.
    const QString columns = QStringLiteral("select distinct b.NUMLIC, b.PROCLIC, E.CODIF");
    NamedStatement statement {columns + bids(m_run, false) + QStringLiteral(" union ") + columns
                                      + bids(m_run, true),
                              {}};
    Items::bind(statement, m_run);
    return statement;
}

void PropostaFile::prepare(const RowCursor &cursor)
{
    const auto at = [&cursor](const char *name) {
        return cursor.column(QString::fromLatin1(name));
    };
    // A proposal of a tender without a session date leaves its date empty.
    m_key.prepare(cursor);
    // DT_PROPOSTA may be absent, so it is looked up as optional.
    m_columns = {at("CD_TIPO_MODALIDADE"), cursor.optionalColumn(u"DT_PROPOSTA"), at("DTHOM"),
                 at("VL_TOTAL_PROPOSTA")};
}

void PropostaFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    const QString modality = row.text(c.modalidade);
    LicitaconLine fields(line);
    m_key.write(row, fields);
    // The fixed "C" is written for every proposal.
    fields.date(row.date(c.dataProposta)).text(QStringLiteral("C"));
    fields.amount(row.decimal(c.total)).empty(2);
    fields.date(modality == u"CPC" ? row.date(c.homologacao) : QDate());
    // Layouts other than 1.3 end with one more empty field.
    if (m_run.Layout != u"1.3")
        fields.empty();
}
