/*
 * Writes LOTE_PROP.txt with one line per bid on a batch, from the three branches read for the last
 * session's bids. prepare() lets the bidder key find its own columns before mapping the rest.
 * format() writes the key, then the batch fields. The homologation date, result and qualification
 * are each gated by LicitaconBidFields, built from the judging level and modality. writeBody()
 * first logs the outcomes of items judged by item that name no item.
 */
#include "LotePropFile.h"

#include "ItemlessOutcomes.h"
#include "LicitaconBidFields.h"
#include "LicitaconTenderItems.h"

#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconValues.h"

#include "platform/db/RowCursor.h"

namespace {

using Items = LicitaconTenderItems;
using Branch = Items::Branch;

// In branch C a bid's item rows are grouped on the fifteen text columns and VL_TOTAL_LOTE is
// summed. The sum is null when one of the final results lacks its amount. Branches A and B take
// one row per bid through distinct.
QString branch(const LicitaconRun &run, Branch branch)
{
    const bool byItem = branch == Branch::C;
    return (byItem ? QStringLiteral("select ") : QStringLiteral("select distinct "))
           + QStringLiteral("L.NUMPRO as NR_LICITACAO, L.ANO as ANO_LICITACAO, L.PROCLIC, "
                            "F.CODIF, F.NOME, ")
           + Items::modality() + QStringLiteral(" as CD_TIPO_MODALIDADE, ")
           + LicitaconValues::documentTypeSql(QStringLiteral("F"))
           + QStringLiteral(" as TP_DOCUMENTO_LICITANTE, F.AUDESP_NUMERO as "
                            "NR_DOCUMENTO_LICITANTE, ")
           + Items::bidResult() + QStringLiteral(" as TP_RESULTADO_PROPOSTA, ")
           + Items::batchNumber(branch) + QStringLiteral(" as NR_LOTE, L.OBRA, ")
           + Items::batchDescription(branch, Items::Use::Bids) + QStringLiteral(" as DS_LOTE, ")
           + Items::branchLevel(branch) + QStringLiteral(" as TP_NIVEL_JULGAMENTO, ")
           + Items::qualification()
           + QStringLiteral(" as TP_RESULTADO_HABILITACAO, L.DTENV as DT_HOMOLOGACAO, ")
           + Items::finalOrBid(QStringLiteral("CPROF.VATOF"), QStringLiteral("cpro.VATO1"),
                               byItem ? Items::Rows::Summed : Items::Rows::One)
           + QStringLiteral(" as VL_TOTAL_LOTE")
           + Items::fromWhere(run, branch, Items::Use::Bids, Items::Unit::None)
           + (byItem ? QStringLiteral(" group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15")
                     : QString());
}

} // namespace

LotePropFile::LotePropFile(const LicitaconFileContext &context)
    : m_context(context)
    , m_run(context.run)
    , m_key(context.findings, QStringLiteral("LOTE_PROP"))
{ }

void LotePropFile::writeBody(LicitaconFileBody &body)
{
    ItemlessOutcomes::report(m_context, QStringLiteral("LLP98"), QStringLiteral("LOTE_PROP"),
                             QStringLiteral("as propostas do item ficam fora do arquivo."));
    LicitaconFileWriter::writeBody(body);
}

NamedStatement LotePropFile::statement()
{
    NamedStatement statement;
    // select * keeps the branch column order, so 6 is the modality, 2 the year and 1 the number.
    // Position 10 is NR_LOTE, which is left out of the trailing list because it already sorts as
    // whole numbers.
    statement.sql = QStringLiteral("select * from (")
                    + Items::unionOfBranches([this](Branch b) { return branch(m_run, b); })
                    + QStringLiteral(") TB order by 6, 2, 1, ")
                    + Items::wholeNumberOrder(QStringLiteral("NR_LOTE"))
                    + QStringLiteral(", 3, 4, 5, 7, 8, 9, 11, 12, 13, 14, 15, 16");
    // Binds the named parameters that the branches' conditions read.
    Items::bind(statement, m_run);
    return statement;
}

NamedStatement LotePropFile::baseRows()
{
    // The grain adds the bidder code, registered or not, and the batch number, giving one row per
    // tender, bidder and batch.
    return Items::baseRows(m_run, Items::Use::Bids, Items::Unit::None, [](Branch b) {
        return Items::bidderCode() + QStringLiteral(" as CODIF, ") + Items::batchNumber(b)
               + QStringLiteral(" as NR_LOTE");
    });
}

void LotePropFile::prepare(const RowCursor &cursor)
{
    const auto at = [&cursor](const char *name) {
        return cursor.column(QString::fromLatin1(name));
    };
    // The bidder key looks up its own columns on the same cursor.
    m_key.prepare(cursor);
    m_columns = {at("CD_TIPO_MODALIDADE"),
                 at("TP_RESULTADO_PROPOSTA"),
                 at("NR_LOTE"),
                 at("OBRA"),
                 at("TP_NIVEL_JULGAMENTO"),
                 at("TP_RESULTADO_HABILITACAO"),
                 at("DT_HOMOLOGACAO"),
                 at("VL_TOTAL_LOTE")};
}

void LotePropFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    const QString modality = row.text(c.modalidade);
    const LicitaconBidFields bid {row.text(c.nivel), QStringLiteral("L"), modality};
    LicitaconLine fields(line);
    m_key.write(row, fields);
    fields.text(LicitaconValues::wholeNumber(row.text(c.lote)));
    // A row with OBRA "S" writes a zero amount in comma-decimal form; any other value leaves the
    // field empty.
    fields.text(row.text(c.obra) == u"S" ? QStringLiteral("0,00") : QString());
    // The batch total is followed by one empty field.
    fields.amount(row.decimal(c.total)).empty();
    fields.date(bid.showsHomologation() ? row.date(c.homologacao) : QDate());
    fields.text(bid.showsResult() ? row.text(c.resultado) : QString());
    // Layout 1.3 ends the line before the qualification field.
    if (m_run.Layout == u"1.3")
        return;
    fields.empty().text(bid.atOwnLevel() ? row.text(c.habilitacao) : QString());
}
