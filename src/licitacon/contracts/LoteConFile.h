#pragma once

#include "ContractKey.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileWriter.h"

// LOTE_CON: the value contracted per tender batch, 8 fields a line, for the exported contracts
// of a purchasing-module tender whose validity starts after 2015.
class LoteConFile final : public LicitaconFileWriter
{
public:
    explicit LoteConFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The batches of the run's contracts' tender items, one row a contract and batch.
    NamedStatement baseRows() override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

    // A batch number as a whole number, "0" when it is empty.
    static QString batchNumber(const QString &stored);

private:
    const LicitaconFileContext &m_context;
    ContractKey m_key;
    int m_lote = -1, m_valor = -1;
};
