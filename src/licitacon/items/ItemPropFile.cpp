/*
 * Builds the ITEM_PROP statement and lines from three SQL branches that LicitaconTenderItems joins
 * by union: A and B for global tenders (the whole tender, or one batch), C for tenders judged by
 * item. writeBody logs the outcomes that name no item and then hands over to
 * LicitaconFileWriter::writeBody. format() reads only the indexes stored by prepare() and by
 * m_key.prepare(), so prepare() must run on the cursor first. Layout "1.3" ends each line before
 * its last two fields.
 */
#include "ItemPropFile.h"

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

// The values of a bid: a global tender's batch bid is one unit at its total; the bids on one
// item add up, their rates are taken as the largest.
QString amounts(Branch branch)
{
    const QString total = QStringLiteral("CPROF.VATOF");
    const QString bidTotal = QStringLiteral("cpro.VATO1");
    // Branches A and B keep one row per bid (select distinct), so a batch bid counts as one unit.
    // The same amount fills VL_UNITARIO and VL_TOTAL_ITEM: the final result's total when the bid
    // has one, else the bid's.
    if (branch != Branch::C) {
        const QString amount = Items::finalOrBid(total, bidTotal, Items::Rows::One);
        return amount + QStringLiteral(" as VL_UNITARIO, ") + amount
               + QStringLiteral(" as VL_TOTAL_ITEM, cpro.PERC_BDI as PC_BDI, cpro.PERC_ENCSOC "
                                "as PC_ENCARGOS_SOCIAIS");
    }
    // Branch C sums the item's proposal rows with finalOrBid's Summed form. Rates take the largest
    // value because they sit beside aggregates in a grouped select.
    return Items::finalOrBid(QStringLiteral("CPROF.VAUNF"), QStringLiteral("cpro.VAUN1"),
                             Items::Rows::Summed)
           + QStringLiteral(" as VL_UNITARIO, ")
           + Items::finalOrBid(total, bidTotal, Items::Rows::Summed)
           + QStringLiteral(" as VL_TOTAL_ITEM, max(cpro.PERC_BDI) as PC_BDI, "
                            "max(cpro.PERC_ENCSOC) as PC_ENCARGOS_SOCIAIS");
}

QString branch(const LicitaconRun &run, Branch branch)
{
    // The 19 plain columns come first and the four amounts last (columns 20 to 23), so that branch
    // C can group by 1 to 19 while its amounts aggregate.
    const bool byItem = branch == Branch::C;
    return (byItem ? QStringLiteral("select ") : QStringLiteral("select distinct "))
           + QStringLiteral("L.NUMPRO as NR_LICITACAO, L.ANO as ANO_LICITACAO, ")
           + Items::modality() + QStringLiteral(" as CD_TIPO_MODALIDADE, ")
           + LicitaconValues::documentTypeSql(QStringLiteral("F"))
           + QStringLiteral(" as TP_DOCUMENTO_LICITANTE, F.AUDESP_NUMERO as "
                            "NR_DOCUMENTO_LICITANTE, ")
           + Items::batchNumber(branch) + QStringLiteral(" as NR_LOTE, ")
           + Items::itemNumber(branch) + QStringLiteral(" as NR_ITEM, ")
           + Items::itemDescription(branch) + QStringLiteral(" as DS_ITEM, ") + Items::bidResult()
           + QStringLiteral(" as TP_RESULTADO_PROPOSTA, L.OBRA, L.DATAE as "
                            "DT_REF_VALOR_ESTIMADO, L.PROCLIC, F.CODIF, F.NOME, ")
           + Items::unitCode(branch) + QStringLiteral(" as SG_UNIDADE_MEDIDA, ")
           + Items::budgetKind(branch) + QStringLiteral(" as TP_ORCAMENTO, ")
           + Items::branchLevel(branch) + QStringLiteral(" as TP_NIVEL_JULGAMENTO, ")
           + Items::qualification()
           + QStringLiteral(" as TP_RESULTADO_HABILITACAO, L.DTENV as DT_HOMOLOGACAO, ")
           + amounts(branch) + Items::fromWhere(run, branch, Items::Use::Bids, Items::Unit::Left)
           + (byItem ? QStringLiteral(" group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, "
                                      "15, 16, 17, 18, 19")
                     : QString());
}

} // namespace

ItemPropFile::ItemPropFile(const LicitaconFileContext &context)
    : m_context(context)
    , m_run(context.run)
    , m_key(context.findings, QStringLiteral("ITEM_PROP"))
{ }

void ItemPropFile::writeBody(LicitaconFileBody &body)
{
    ItemlessOutcomes::report(m_context, QStringLiteral("LIP98"), QStringLiteral("ITEM_PROP"),
                             QStringLiteral("as propostas do item ficam fora do arquivo."));
    LicitaconFileWriter::writeBody(body);
}

NamedStatement ItemPropFile::statement()
{
    NamedStatement statement;
    // Columns are ordered by position: modality (3), year (2) and number (1), then NR_LOTE and
    // NR_ITEM numerically before text, then the rest except 6 and 7, which wholeNumberOrder
    // already covers.
    statement.sql = QStringLiteral("select * from (")
                    + Items::unionOfBranches([this](Branch b) { return branch(m_run, b); })
                    + QStringLiteral(") TB order by 3, 2, 1, ")
                    + Items::wholeNumberOrder(QStringLiteral("NR_LOTE")) + QStringLiteral(", ")
                    + Items::wholeNumberOrder(QStringLiteral("NR_ITEM"))
                    + QStringLiteral(", 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, "
                                     "21, 22, 23");
    Items::bind(statement, m_run);
    return statement;
}

NamedStatement ItemPropFile::baseRows()
{
    // Uses the same joins and filters as statement() (Use::Bids, Unit::Left), so these rows match
    // the tenders and bids the lines come from.
    return Items::baseRows(m_run, Items::Use::Bids, Items::Unit::Left, [](Branch b) {
        return Items::bidderCode() + QStringLiteral(" as CODIF, ") + Items::batchNumber(b)
               + QStringLiteral(" as NR_LOTE, ") + Items::itemNumber(b)
               + QStringLiteral(" as NR_ITEM");
    });
}

void ItemPropFile::prepare(const RowCursor &cursor)
{
    const auto at = [&cursor](const char *name) {
        return cursor.column(QString::fromLatin1(name));
    };
    m_key.prepare(cursor);
    m_columns = {at("CD_TIPO_MODALIDADE"),
                 at("NR_LOTE"),
                 at("NR_ITEM"),
                 at("TP_RESULTADO_PROPOSTA"),
                 at("OBRA"),
                 at("TP_NIVEL_JULGAMENTO"),
                 at("TP_RESULTADO_HABILITACAO"),
                 at("DT_HOMOLOGACAO"),
                 at("VL_UNITARIO"),
                 at("VL_TOTAL_ITEM"),
                 at("PC_BDI"),
                 at("PC_ENCARGOS_SOCIAIS")};
}

void ItemPropFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    const QString modality = row.text(c.modalidade);
    // The file's level is "I", and only branch C rows carry TP_NIVEL_JULGAMENTO "I". Batch rows of
    // A ("G") and B ("L") therefore get no homologation date, result or qualification.
    const LicitaconBidFields bid {row.text(c.nivel), QStringLiteral("I"), modality};
    LicitaconLine fields(line);
    m_key.write(row, fields);
    fields.text(LicitaconValues::wholeNumber(row.text(c.lote)));
    fields.text(LicitaconValues::wholeNumber(row.text(c.item)));
    // Only works (OBRA "S") carry BDI, a fixed "0,00" and social charges; other rows leave these
    // three fields empty.
    if (row.text(c.obra) == u"S")
        fields.amount(row.decimal(c.bdi))
                .text(QStringLiteral("0,00"))
                .amount(row.decimal(c.encargos));
    else
        fields.empty(3);
    fields.amount(row.decimal(c.unitario)).amount(row.decimal(c.total)).empty();
    fields.date(bid.showsHomologation() ? row.date(c.homologacao) : QDate());
    fields.text(bid.showsResult() ? row.text(c.resultado) : QString());
    if (m_run.Layout == u"1.3")
        return;
    fields.empty().text(bid.atOwnLevel() ? row.text(c.habilitacao) : QString());
}
