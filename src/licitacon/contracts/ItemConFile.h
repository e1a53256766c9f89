#pragma once

#include "ContractKey.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileWriter.h"

// ITEM_CON: the contracted tender items with a batch, 13 fields a line, for the contracts of
// LOTE_CON; the works rates only for a tender of works.
class ItemConFile final : public LicitaconFileWriter
{
public:
    explicit ItemConFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The tender items of the run's contracts, one row a contract, batch and item.
    NamedStatement baseRows() override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

private:
    struct Columns
    {
        int obra, item, lote, quantidade, unitario, total, bdi, encargos;
    };

    const LicitaconFileContext &m_context;
    ContractKey m_key;
    Columns m_columns {};
};
