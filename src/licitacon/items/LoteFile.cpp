/*
 * Writes LOTE.txt by uniting the three item branches of LicitaconTenderItems with award columns
 * and folding the item rows into one row per batch, with the estimated and homologated values
 * summed. The writer calls statement(), then prepare() once to map column names to indexes, then
 * accepts() and format() for each row. accepts() feeds every row to the batch counter that
 * countedRecords() reports, and it passes a row only when its tender, year, modality and batch
 * differ from the row before. format() checks the award through the findings. It then uses phase,
 * modality and judging level to decide which fields are filled and which are left empty.
 * writeBody() first logs the items whose product is missing from the register.
 */
#include "LoteFile.h"

#include "LicitaconAwardRules.h"
#include "LicitaconTenderItems.h"
#include "UnregisteredProducts.h"

#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconValues.h"

#include "platform/db/RowCursor.h"

namespace {

using Items = LicitaconTenderItems;

// One branch's item rows carry the award columns the outer statement groups on. I.ITEM is selected
// only so that distinct keeps apart two items with equal values, and the outer sum then adds each
// item once.
QString branch(const LicitaconRun &run, Items::Branch branch)
{
    return QStringLiteral("select distinct L.NUMPRO as NR_LICITACAO, L.ANO as ANO_LICITACAO, "
                          "L.PROCLIC, ")
           + Items::modality() + QStringLiteral(" as CD_TIPO_MODALIDADE, ") + Items::resultCode()
           + QStringLiteral(" as TP_RESULTADO_LOTE, ") + Items::batchNumber(branch)
           + QStringLiteral(" as NR_LOTE, ") + Items::batchDescription(branch, Items::Use::Award)
           + QStringLiteral(" as DS_LOTE, I.VATOMED1 as VL_ESTIMADO, I.ITEM, ") + Items::phase()
           + QStringLiteral(" as FASE, F.CODIF, F.NOME, ")
           + LicitaconValues::documentTypeSql(QStringLiteral("F"))
           + QStringLiteral(" as TP_DOCUMENTO, F.AUDESP_NUMERO as NR_DOCUMENTO, ")
           + Items::branchLevel(branch) + QStringLiteral(" as TP_NIVEL_JULGAMENTO, ")
           + Items::microBenefit() + QStringLiteral(" as TP_BENEFICIO_MICRO_EPP, ")
           + Items::homologatedShare(branch) + QStringLiteral(" as VL_HOMOLOGADO, ")
           + Items::winnerRow() + QStringLiteral(" as VENCEDOR, L.NUMLIC")
           + Items::fromWhere(run, branch, Items::Use::Award, Items::Unit::None);
}

} // namespace

LoteFile::LoteFile(const LicitaconFileContext &context)
    : m_context(context)
    , m_run(context.run)
    , m_findings(context.findings, {QStringLiteral("LOTE"), QStringLiteral("LLO04"),
                                    QStringLiteral("LLO10"), QStringLiteral("LLO99")})
{ }

// The batch of an item judged by item is described by the item's product: one whose product
// is missing from the register is written without description, and the log names it.
void LoteFile::writeBody(LicitaconFileBody &body)
{
    UnregisteredProducts::report(m_context,
                                 {QStringLiteral("LLO98"), QStringLiteral("LOTE"),
                                  QStringLiteral("o lote do item é gerado sem descrição.")},
                                 UnregisteredProducts::Tenders::JudgedByItem);
    LicitaconFileWriter::writeBody(body);
}

NamedStatement LoteFile::statement()
{
    NamedStatement statement;
    // Groups on the fourteen text columns, which sums the items of a batch. For example, items
    // estimated at 100.00 and 50.00 with equal other columns give one row of 150.00. VENCEDOR is 1
    // when any item row has the winner's final result. NR_LOTE sorts as whole numbers, so "2"
    // comes before "10", and the rest sort by position, with 15 and 16 being the summed values.
    statement.sql
            = QStringLiteral("select NR_LICITACAO, ANO_LICITACAO, PROCLIC, CODIF, NOME, "
                             "CD_TIPO_MODALIDADE, TP_DOCUMENTO, NR_DOCUMENTO, TP_RESULTADO_LOTE, "
                             "NR_LOTE, FASE, DS_LOTE, TP_NIVEL_JULGAMENTO, "
                             "TP_BENEFICIO_MICRO_EPP, sum(VL_ESTIMADO) as VL_ESTIMADO, "
                             "sum(VL_HOMOLOGADO) as VL_HOMOLOGADO, max(VENCEDOR) as VENCEDOR, "
                             "max(NUMLIC) as NUMLIC from (")
              + Items::unionOfBranches([this](Items::Branch b) { return branch(m_run, b); })
              + QStringLiteral(") TB group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 "
                               "order by CD_TIPO_MODALIDADE, ANO_LICITACAO, NR_LICITACAO, ")
              + Items::wholeNumberOrder(QStringLiteral("NR_LOTE"))
              + QStringLiteral(", 3, 4, 5, 7, 8, 9, 11, 12, 13, 14, 15, 16");
    // Every branch's conditions read the run's named parameters, so the statement is bound before
    // it is returned.
    Items::bind(statement, m_run);
    return statement;
}

// One row a tender: the writer merges the rows of a batch whose numbers the statement tells
// apart, so that a finer grain would count a merged batch as a record missing.
NamedStatement LoteFile::baseRows()
{
    return Items::baseRows(m_run, Items::Use::Award, Items::Unit::None,
                           [](Items::Branch) { return QStringLiteral("L.NUMPRO"); });
}

void LoteFile::prepare(const RowCursor &cursor)
{
    // Looks up a column the statement always selects. The columns read through optionalColumn may
    // be absent from the cursor.
    const auto at = [&cursor](const char *name) {
        return cursor.column(QString::fromLatin1(name));
    };
    // Aggregate initialization: the indexes must stay in the declaration order of the fields of
    // Columns.
    m_columns = {at("NR_LICITACAO"),
                 at("ANO_LICITACAO"),
                 at("PROCLIC"),
                 cursor.optionalColumn(u"CODIF"),
                 cursor.optionalColumn(u"NOME"),
                 at("CD_TIPO_MODALIDADE"),
                 at("TP_DOCUMENTO"),
                 cursor.optionalColumn(u"NR_DOCUMENTO"),
                 at("TP_RESULTADO_LOTE"),
                 at("NR_LOTE"),
                 at("FASE"),
                 at("DS_LOTE"),
                 at("TP_NIVEL_JULGAMENTO"),
                 at("TP_BENEFICIO_MICRO_EPP"),
                 cursor.optionalColumn(u"VL_ESTIMADO"),
                 cursor.optionalColumn(u"VL_HOMOLOGADO"),
                 at("VENCEDOR"),
                 at("NUMLIC")};
    const Columns &c = m_columns;
    // The batch key leaves out bidder, document, level, benefit and amounts. Rows that differ only
    // in those count once.
    m_batches.setColumns(
            {c.numero, c.ano, c.procLic, c.modalidade, c.resultado, c.lote, c.descricao, c.fase});
}

bool LoteFile::accepts(const RowCursor &row) const
{
    // Every row is counted before the skip test, so the count does not depend on which rows get
    // written.
    m_batches.add(row);
    const Columns &c = m_columns;
    // Only the previous row's key is kept. The statement orders by modality, year, number and
    // batch first, so a batch's rows are adjacent and only its first row is written.
    return !m_repeated.repeats(
            {row.text(c.numero), row.text(c.ano), row.text(c.modalidade), row.text(c.lote)});
}

void LoteFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    const QString modality = row.text(c.modalidade);
    // The phase is converted to the court's code before the award rules read it.
    const QString phase = LicitaconValues::courtCode(row.text(c.fase));
    const QString level = row.text(c.nivel);
    const QString batch = row.text(c.lote);
    const QString documentType = row.text(c.tpDocumento);
    const QString document = row.text(c.nrDocumento);
    // The last field marks a winner row when max(VENCEDOR) gave 1 for the batch.
    const LicitaconAwardFindings::Award award {row.text(c.procLic),
                                               modality,
                                               batch,
                                               row.text(c.codif),
                                               row.text(c.nome),
                                               documentType,
                                               document,
                                               row.text(c.numero),
                                               row.integer(c.numLic),
                                               QStringLiteral("LOTE: ") + batch.trimmed(),
                                               row.text(c.resultado),
                                               row.integer(c.vencedor) > 0};
    m_findings.check(award);
    const bool awarded = m_findings.showsAward(award, phase);

    LicitaconLine fields(line);
    fields.text(row.text(c.numero)).text(row.text(c.ano)).text(modality);
    fields.text(LicitaconValues::wholeNumber(batch));
    // Line breaks are removed before the description is cut to 500 characters.
    fields.text(LicitaconValues::text(row.textWithoutLineBreaks(c.descricao)).left(500));
    fields.amount(row.decimal(c.estimado));
    // The homologated value needs both a shown award and the rules' consent for this phase and
    // modality. Otherwise the field stays empty, so the field count is unchanged.
    if (awarded && LicitaconAwardRules::showsHomologation(phase, modality))
        fields.amount(row.decimal(c.homologado));
    else
        fields.empty();
    // The batch result is written only at level "L", for a phase that occursIn finds in "ADH", and
    // outside the listed modalities.
    const bool showsResult
            = LicitaconValues::equals(level, QStringLiteral("L"))
              && LicitaconValues::occursIn(phase, QStringLiteral("ADH"))
              && !LicitaconValues::occursIn(modality, QStringLiteral("CPC,MAI,RPO,PRD,PRI,CPP"));
    fields.text(showsResult ? row.text(c.resultado) : QString());
    // The winner takes two fields, and empty(2) keeps their places when it is not shown.
    if (awarded && LicitaconAwardRules::showsWinner(phase, modality))
        m_findings.writeWinner(fields, award);
    else
        fields.empty(2);
    // The contracted fields are written with the same award's winner, again two fields or two
    // empty ones.
    if (LicitaconAwardRules::showsContracted(modality))
        m_findings.writeWinner(fields, award);
    else
        fields.empty(2);
    // Layout 1.3 ends the line before the micro-enterprise benefit fields.
    if (m_run.Layout == u"1.3")
        return;
    const bool showsBenefit
            = LicitaconAwardRules::showsMicroBenefit(level, QStringLiteral("L"), modality);
    // The benefit field is followed by two empty fields.
    fields.text(showsBenefit ? row.text(c.beneficio) : QString()).empty(2);
}
