#pragma once

#include "LicitaconAwardFindings.h"
#include "LicitaconDistinctRows.h"
#include "LicitaconRepeatedRecord.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileWriter.h"

class LicitaconLine;

// ITEM.txt: one line per item of an exported tender (a global tender's batch as one item),
// with its estimated and homologated values, works percentages and winner. Of several rows of
// one item the one with the largest estimated total is written.
class ItemFile final : public LicitaconFileWriter
{
public:
    explicit ItemFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    std::optional<qint64> countedRecords() const override { return m_items.count(); }
    // The run's tenders that have items, one row each.
    NamedStatement baseRows() override;
    // Reports the items whose product is not registered, then writes the lines.
    void writeBody(LicitaconFileBody &body) override;
    void prepare(const RowCursor &cursor) override;
    bool accepts(const RowCursor &row) const override;
    void format(const RowCursor &row, QString &line) override;

private:
    struct Columns
    {
        int numero, ano, modalidade, tpDocumento, nrDocumento, resultado, lote, item, descricao,
                obra, dataReferencia, unidade, procLic, codif, nome, orcamento, quantidade,
                beneficio, fase, nivel, unitarioEstimado, totalEstimado, totalHomologado,
                bdiEstimado, encargosEstimado, bdiHomologado, encargosHomologado, vencedor, numLic;
    };

    void writeWorks(const RowCursor &row, LicitaconLine &fields) const;
    // awarded: whether the item shows its award (LicitaconAwardFindings::showsAward).
    void writeHomologation(const RowCursor &row, LicitaconLine &fields, bool awarded) const;

    void reportUnregisteredProducts();

    const LicitaconFileContext &m_context;
    const LicitaconRun &m_run;
    LicitaconAwardFindings m_findings;
    Columns m_columns {};
    // The rows stream by once; the skip keeps the key of the row before.
    mutable LicitaconRepeatedRecord m_repeated;
    // The items as their estimated values group them, whatever their winner: an item whose
    // rows differ in result or in an estimated column but the values counts once for each,
    // though one line is written.
    mutable LicitaconDistinctRows m_items;
};
