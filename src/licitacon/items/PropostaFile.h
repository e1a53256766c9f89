#pragma once

#include "LicitaconBidderKey.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileWriter.h"

// PROPOSTA.txt: one line per exported tender and bidder, with the total of the bidder's bids.
// A modality or a bidder's document number the court refuses is logged.
class PropostaFile final : public LicitaconFileWriter
{
public:
    explicit PropostaFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The bidders of the run's proposals, one row a tender and bidder.
    NamedStatement baseRows() override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

private:
    struct Columns
    {
        int modalidade, dataProposta, homologacao, total;
    };

    const LicitaconRun &m_run;
    LicitaconBidderKey m_key;
    Columns m_columns {};
};
