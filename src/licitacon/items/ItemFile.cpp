/*
 * Writes ITEM.txt: for each item of an exported tender, its estimated and homologated values,
 * works rates, result, winner and contracted supplier. statement joins the branches of
 * LicitaconTenderItems and groups them per item and supplier. accepts counts every row in m_items
 * and skips a row whose item key repeats the row before, so only the first row of each item in the
 * statement's order is formatted. writeBody logs the unregistered products before the lines are
 * written.
 */
#include "ItemFile.h"

#include "LicitaconAwardRules.h"
#include "LicitaconTenderItems.h"
#include "UnregisteredProducts.h"

#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconSelection.h"
#include "licitacon/LicitaconValues.h"

#include "platform/db/RowCursor.h"

#include <optional>

namespace {

using Items = LicitaconTenderItems;
using Branch = Items::Branch;

// The quantity and estimated unit value: a batch of a global tender counts as one unit.
QString quantity(Branch branch)
{
    // Example: branch C writes I.QUAN1 as the quantity and the unit mean I.VAMED1. Any other
    // branch writes quantity 1 and the total mean I.VATOMED1 as its unit value, so unit times
    // quantity still equals the total.
    return branch == Branch::C ? QStringLiteral("I.QUAN1")
                               : QStringLiteral("cast(1 as numeric(15,4))");
}

QString unitEstimate(Branch branch)
{
    return branch == Branch::C ? QStringLiteral("I.VAMED1") : QStringLiteral("I.VATOMED1");
}

QString branch(const LicitaconRun &run, Branch branch)
{
    // One branch's rows under the aliases that the outer select in statement reads by name.
    // Items::fromWhere adds the tables and the run's selection for the award use.
    return QStringLiteral("select distinct L.NUMPRO as NR_LICITACAO, L.ANO as ANO_LICITACAO, ")
           + Items::modality() + QStringLiteral(" as CD_TIPO_MODALIDADE, ") + Items::resultCode()
           + QStringLiteral(" as TP_RESULTADO_LOTE, ") + Items::batchNumber(branch)
           + QStringLiteral(" as NR_LOTE, ") + Items::itemNumber(branch)
           + QStringLiteral(" as NR_ITEM, ") + Items::itemDescription(branch)
           + QStringLiteral(" as DS_ITEM, L.OBRA, L.DATAE as DT_REF_VALOR_ESTIMADO, ")
           + Items::unitCode(branch) + QStringLiteral(" as SG_UNIDADE_MEDIDA, L.PROCLIC, ")
           + Items::budgetKind(branch) + QStringLiteral(" as TP_ORCAMENTO, ") + quantity(branch)
           + QStringLiteral(" as QT_ITENS, ") + unitEstimate(branch)
           + QStringLiteral(" as VL_UNITARIO_ESTIMADO, I.VATOMED1 as VL_TOTAL_ESTIMADO, ")
           + Items::phase() + QStringLiteral(" as FASE, I.ITEM as ITEM_LICITACAO, ")
           + Items::judgingLevel(QStringLiteral("L")) + QStringLiteral(" as TP_NIVEL_JULGAMENTO, ")
           + LicitaconValues::documentTypeSql(QStringLiteral("F"))
           + QStringLiteral(" as TP_DOCUMENTO, F.AUDESP_NUMERO as NR_DOCUMENTO, F.CODIF, F.NOME, ")
           + Items::microBenefit() + QStringLiteral(" as TP_BENEFICIO_MICRO_EPP, ")
           + Items::homologatedShare(branch)
           + QStringLiteral(" as VL_TOTAL_HOMOLOGADO, I.PERC_BDI as PC_BDI_ESTIMADO, "
                            "CFIM.PERC_BDI as PC_BDI_HOMOLOGADO, I.PERC_ENCSOC as "
                            "PC_ENCARGOS_SOCIAIS_ESTIMADO, CFIM.PERC_ENCSOC as "
                            "PC_ENCARGOS_SOCIAIS_HOMOLOGADO, ")
           + Items::winnerRow() + QStringLiteral(" as VENCEDOR, L.NUMLIC")
           + Items::fromWhere(run, branch, Items::Use::Award, Items::Unit::Left);
}

// The homologated unit value: the total over the quantity in exact decimals, to the cent, half
// away from zero; none for a quantity of zero.
std::optional<Decimal> unitValue(const Decimal &total, const Decimal &quantity)
{
    // Example: a total of 10.00 over a quantity of 3 gives 3.33. A zero quantity gives no value,
    // and writeHomologation leaves that field empty.
    if (quantity.scaledValue() == 0)
        return std::nullopt;
    return total.dividedBy(quantity, 2);
}

} // namespace

// m_run refers to the context's run, so the context must outlive the writer. The findings are
// tagged with the file ITEM and the codes LIT04, LIT26 and LIT99.
ItemFile::ItemFile(const LicitaconFileContext &context)
    : m_context(context)
    , m_run(context.run)
    , m_findings(context.findings, {QStringLiteral("ITEM"), QStringLiteral("LIT04"),
                                    QStringLiteral("LIT26"), QStringLiteral("LIT99")})
{ }

void ItemFile::writeBody(LicitaconFileBody &body)
{
    // Runs before the base writer, so the log lists the unregistered products ahead of any finding
    // raised while lines are formatted.
    reportUnregisteredProducts();
    LicitaconFileWriter::writeBody(body);
}

// An item whose product is missing from the product register is written without description,
// unit and kind of budget; the log names it so that those gaps are not silent.
void ItemFile::reportUnregisteredProducts()
{
    UnregisteredProducts::report(m_context,
                                 {QStringLiteral("LIT98"), QStringLiteral("ITEM"),
                                  QStringLiteral("o item é gerado sem descrição, unidade e tipo.")},
                                 UnregisteredProducts::Tenders::All);
}

NamedStatement ItemFile::statement()
{
    // Percentages are rates of one item, never added up: the largest of its rows stands.
    NamedStatement statement;
    // Grouping on the first 20 columns merges the branch rows of one item and supplier: the values
    // are added up, and the largest rate, winner flag and NUMLIC are taken. The order puts an
    // item's rows together, with batch and item sorted as whole numbers, then VL_TOTAL_ESTIMADO,
    // column 22, descending. So the row accepts keeps is the one with the largest estimated total.
    statement.sql
            = QStringLiteral(
                      "select NR_LICITACAO, ANO_LICITACAO, CD_TIPO_MODALIDADE, TP_DOCUMENTO, "
                      "NR_DOCUMENTO, TP_RESULTADO_LOTE, NR_LOTE, NR_ITEM, DS_ITEM, OBRA, "
                      "DT_REF_VALOR_ESTIMADO, SG_UNIDADE_MEDIDA, PROCLIC, CODIF, NOME, "
                      "TP_ORCAMENTO, QT_ITENS, TP_BENEFICIO_MICRO_EPP, FASE, "
                      "TP_NIVEL_JULGAMENTO, sum(VL_UNITARIO_ESTIMADO) as VL_UNITARIO_ESTIMADO, "
                      "sum(VL_TOTAL_ESTIMADO) as VL_TOTAL_ESTIMADO, sum(VL_TOTAL_HOMOLOGADO) as "
                      "VL_TOTAL_HOMOLOGADO, max(PC_BDI_ESTIMADO) as PC_BDI_ESTIMADO, "
                      "max(PC_ENCARGOS_SOCIAIS_ESTIMADO) as PC_ENCARGOS_SOCIAIS_ESTIMADO, "
                      "max(PC_BDI_HOMOLOGADO) as PC_BDI_HOMOLOGADO, "
                      "max(PC_ENCARGOS_SOCIAIS_HOMOLOGADO) as PC_ENCARGOS_SOCIAIS_HOMOLOGADO, "
                      "max(VENCEDOR) as VENCEDOR, max(NUMLIC) as NUMLIC from (")
              + Items::unionOfBranches([this](Items::Branch b) { return branch(m_run, b); })
              + QStringLiteral(") TB group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, "
                               "16, 17, 18, 19, 20 order by CD_TIPO_MODALIDADE, ANO_LICITACAO, "
                               "NR_LICITACAO, ")
              + Items::wholeNumberOrder(QStringLiteral("NR_LOTE")) + QStringLiteral(", ")
              + Items::wholeNumberOrder(QStringLiteral("NR_ITEM"))
              + QStringLiteral(", 22 desc, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, "
                               "20, 21, 23, 24, 25, 26, 27");
    // Items::bind fills in the run's parameters that the branches use.
    Items::bind(statement, m_run);
    return statement;
}

// One row a tender: the writer merges the rows of a batch whose numbers the statement tells
// apart, so that a finer grain would count a merged batch as a record missing.
NamedStatement ItemFile::baseRows()
{
    return Items::baseRows(m_run, Items::Use::Award, Items::Unit::Left,
                           [](Items::Branch) { return QStringLiteral("L.NUMPRO"); });
}

void ItemFile::prepare(const RowCursor &cursor)
{
    // at requires the column; the values, rates, document, supplier code and name may be absent,
    // so they are looked up as optional.
    const auto at = [&cursor](const char *name) {
        return cursor.column(QString::fromLatin1(name));
    };
    // The initializers fill Columns by position and must keep the order of its fields.
    m_columns = {at("NR_LICITACAO"),
                 at("ANO_LICITACAO"),
                 at("CD_TIPO_MODALIDADE"),
                 at("TP_DOCUMENTO"),
                 cursor.optionalColumn(u"NR_DOCUMENTO"),
                 at("TP_RESULTADO_LOTE"),
                 at("NR_LOTE"),
                 at("NR_ITEM"),
                 at("DS_ITEM"),
                 at("OBRA"),
                 at("DT_REF_VALOR_ESTIMADO"),
                 at("SG_UNIDADE_MEDIDA"),
                 at("PROCLIC"),
                 cursor.optionalColumn(u"CODIF"),
                 cursor.optionalColumn(u"NOME"),
                 at("TP_ORCAMENTO"),
                 at("QT_ITENS"),
                 at("TP_BENEFICIO_MICRO_EPP"),
                 at("FASE"),
                 at("TP_NIVEL_JULGAMENTO"),
                 cursor.optionalColumn(u"VL_UNITARIO_ESTIMADO"),
                 cursor.optionalColumn(u"VL_TOTAL_ESTIMADO"),
                 cursor.optionalColumn(u"VL_TOTAL_HOMOLOGADO"),
                 cursor.optionalColumn(u"PC_BDI_ESTIMADO"),
                 cursor.optionalColumn(u"PC_ENCARGOS_SOCIAIS_ESTIMADO"),
                 cursor.optionalColumn(u"PC_BDI_HOMOLOGADO"),
                 cursor.optionalColumn(u"PC_ENCARGOS_SOCIAIS_HOMOLOGADO"),
                 at("VENCEDOR"),
                 at("NUMLIC")};
    const Columns &c = m_columns;
    // The distinct count groups on the item's identity and estimate columns only. It leaves out
    // supplier, document, benefit, values and winner, so rows that differ only in those count as
    // one record.
    m_items.setColumns({c.numero, c.ano, c.modalidade, c.resultado, c.lote, c.item, c.descricao,
                        c.obra, c.dataReferencia, c.unidade, c.procLic, c.orcamento, c.quantidade,
                        c.fase, c.nivel});
}

bool ItemFile::accepts(const RowCursor &row) const
{
    // Every row is counted before the skip, so countedRecords includes the items of repeated rows.
    // The key compare works only because statement puts the rows of one item next to each other.
    m_items.add(row);
    const Columns &c = m_columns;
    return !m_repeated.repeats({row.text(c.numero), row.text(c.ano), row.text(c.modalidade),
                                row.text(c.lote), row.text(c.item)});
}

void ItemFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    const QString modality = row.text(c.modalidade);
    // The phase goes through courtCode before the award rules read it; writeHomologation does the
    // same on its own.
    const QString phase = LicitaconValues::courtCode(row.text(c.fase));
    const QString level = row.text(c.nivel);
    const QString documentType = row.text(c.tpDocumento);
    const QString document = row.text(c.nrDocumento);
    const LicitaconAwardFindings::Award award {
            row.text(c.procLic),
            modality,
            row.text(c.lote),
            row.text(c.codif),
            row.text(c.nome),
            documentType,
            document,
            row.text(c.numero),
            row.integer(c.numLic),
            QStringLiteral("ITEM: ") + LicitaconValues::wholeNumber(row.text(c.item)),
            row.text(c.resultado),
            row.integer(c.vencedor) > 0};
    // check logs the award's findings for each formatted row; showsAward then uses the phase to
    // decide whether the homologation and winner fields are filled.
    m_findings.check(award);
    const bool awarded = m_findings.showsAward(award, phase);

    LicitaconLine fields(line);
    // Fields 1 to 7: tender number, year and modality, batch and item as whole numbers, the item
    // number a second time, then the description without line breaks, cut to 500 characters.
    fields.text(row.text(c.numero)).text(row.text(c.ano)).text(modality);
    const QString item = LicitaconValues::wholeNumber(row.text(c.item));
    fields.text(LicitaconValues::wholeNumber(row.text(c.lote))).text(item).text(item);
    fields.text(LicitaconValues::text(row.textWithoutLineBreaks(c.descricao)).left(500));
    // Fields 8 to 11: quantity, unit, estimated unit value and estimated total; writeWorks then
    // fills fields 12 to 16.
    fields.amount(row.decimal(c.quantidade)).text(row.text(c.unidade));
    fields.amount(row.decimal(c.unitarioEstimado)).amount(row.decimal(c.totalEstimado));
    writeWorks(row, fields);
    const bool showsResult = LicitaconValues::equals(level, QStringLiteral("I"))
                             && LicitaconAwardRules::showsHomologation(phase, modality);
    fields.text(showsResult ? row.text(c.resultado) : QString());
    writeHomologation(row, fields, awarded);
    // Field 22 is the kind of budget, followed by two empty fields.
    fields.text(row.text(c.orcamento)).empty(2);
    // Fields 25 and 26 hold the winner only when the award shows and the rules allow it for the
    // phase. Fields 27 and 28 write the same supplier as contracted whenever the modality allows,
    // whatever the award.
    if (awarded && LicitaconAwardRules::showsWinner(phase, modality))
        m_findings.writeWinner(fields, award);
    else
        fields.empty(2);
    if (LicitaconAwardRules::showsContracted(modality))
        m_findings.writeWinner(fields, award);
    else
        fields.empty(2);
    if (m_run.Layout == u"1.3")
        return;
    const bool showsBenefit
            = LicitaconAwardRules::showsMicroBenefit(level, QStringLiteral("I"), modality);
    fields.text(showsBenefit ? row.text(c.beneficio) : QString()).empty(2);
}

// Fields 12 to 16: the estimate's reference date and rates of a works tender.
void ItemFile::writeWorks(const RowCursor &row, LicitaconLine &fields) const
{
    const Columns &c = m_columns;
    // Any OBRA other than 'S' leaves all five positions empty.
    if (row.text(c.obra) != u"S") {
        fields.empty(5);
        return;
    }
    fields.date(row.date(c.dataReferencia));
    fields.amount(row.decimal(c.bdiEstimado)).amount(row.decimal(c.encargosEstimado));
    // A works tender always writes 1 and COTACAO as the two fields after its rates.
    fields.text(QStringLiteral("1")).text(QStringLiteral("COTACAO"));
}

// Fields 18 to 21: the homologated unit value and total of an item awarded, and a works
// tender's homologated rates.
void ItemFile::writeHomologation(const RowCursor &row, LicitaconLine &fields, bool awarded) const
{
    const Columns &c = m_columns;
    const QString modality = row.text(c.modalidade);
    const QString phase = LicitaconValues::courtCode(row.text(c.fase));
    // Example: for an awarded item, a total of 100.00 over a quantity of 4 writes 25.00 and
    // 100.00. A quantity of 0 leaves the unit field empty but still writes the total.
    if (awarded && LicitaconAwardRules::showsHomologation(phase, modality)) {
        const Decimal total = row.decimal(c.totalHomologado);
        const std::optional<Decimal> unit = unitValue(total, row.decimal(c.quantidade));
        if (unit)
            fields.amount(*unit);
        else
            fields.empty();
        fields.amount(total);
    } else {
        fields.empty(2);
    }
    // The homologated rates are the winner's final result's.
    if (row.text(c.obra) == u"S" && awarded)
        fields.amount(row.decimal(c.bdiHomologado)).amount(row.decimal(c.encargosHomologado));
    else
        fields.empty(2);
}
