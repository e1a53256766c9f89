#pragma once

#include "LicitaconBidderKey.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileWriter.h"

// LOTE_PROP.txt: one line per bid on a batch (a global tender's whole or its batch, or an item
// of a tender judged by item) of the last session of an exported tender. A modality or a
// bidder's document number the court refuses is logged.
class LotePropFile final : public LicitaconFileWriter
{
public:
    explicit LotePropFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The bids of the run's proposals on batches, one row a tender, bidder and batch.
    NamedStatement baseRows() override;
    // Reports the outcomes of items judged by item that name no item, then writes the lines.
    void writeBody(LicitaconFileBody &body) override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

private:
    struct Columns
    {
        int modalidade, resultado, lote, obra, nivel, habilitacao, homologacao, total;
    };

    const LicitaconFileContext &m_context;
    const LicitaconRun &m_run;
    LicitaconBidderKey m_key;
    Columns m_columns {};
};
