#pragma once

#include "ContractKey.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileWriter.h"

// EVENTO_CON: the events of the exported contracts up to the end date, but those whose document
// is the contract itself or a delivery order, 14 fields a line; an event tied to an additive
// term or an apostille carries the amendment's term as its record number.
class EventoConFile final : public LicitaconFileWriter
{
public:
    explicit EventoConFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

private:
    struct Columns
    {
        int dtEvento, codigoEvento, sqEvento, registro, titulo, veiculo;
    };

    const LicitaconFileContext &m_context;
    ContractKey m_key;
    Columns m_columns {};
};
