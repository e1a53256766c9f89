#pragma once

#include "LicitaconBidderKey.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileWriter.h"

// ITEM_PROP.txt: one line per bid on an item (a global tender's batch as the item "LOTE") of
// the last session of an exported tender. A modality or a bidder's document number the court
// refuses is logged.
class ItemPropFile final : public LicitaconFileWriter
{
public:
    explicit ItemPropFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The bids of the run's proposals, one row a tender, bidder, batch and item.
    NamedStatement baseRows() override;
    // Reports the outcomes of items judged by item that name no item, then writes the lines.
    void writeBody(LicitaconFileBody &body) override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

private:
    struct Columns
    {
        int modalidade, lote, item, resultado, obra, nivel, habilitacao, homologacao, unitario,
                total, bdi, encargos;
    };

    const LicitaconFileContext &m_context;
    const LicitaconRun &m_run;
    LicitaconBidderKey m_key;
    Columns m_columns {};
};
