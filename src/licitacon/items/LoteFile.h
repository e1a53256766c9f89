#pragma once

#include "LicitaconAwardFindings.h"
#include "LicitaconDistinctRows.h"
#include "LicitaconRepeatedRecord.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileWriter.h"

// LOTE.txt: one line per batch of an exported tender, with its estimated and homologated
// values and its winner. Further rows of the batch just written are skipped.
class LoteFile final : public LicitaconFileWriter
{
public:
    explicit LoteFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    std::optional<qint64> countedRecords() const override { return m_batches.count(); }
    // The run's tenders that have batches, one row each.
    NamedStatement baseRows() override;
    // Reports the batches of items whose product is not registered, then writes the lines.
    void writeBody(LicitaconFileBody &body) override;
    void prepare(const RowCursor &cursor) override;
    bool accepts(const RowCursor &row) const override;
    void format(const RowCursor &row, QString &line) override;

private:
    struct Columns
    {
        int numero, ano, procLic, codif, nome, modalidade, tpDocumento, nrDocumento, resultado,
                lote, fase, descricao, nivel, beneficio, estimado, homologado, vencedor, numLic;
    };

    const LicitaconFileContext &m_context;
    const LicitaconRun &m_run;
    LicitaconAwardFindings m_findings;
    Columns m_columns {};
    // The rows stream by once; the skip keeps the key of the row before.
    mutable LicitaconRepeatedRecord m_repeated;
    // The batches as their estimated values group them, whatever their winner: a batch whose
    // rows differ in result, description or phase counts once for each, though one line is
    // written.
    mutable LicitaconDistinctRows m_batches;
};
