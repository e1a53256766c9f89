#pragma once

#include "ContractKey.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileWriter.h"

// CONTRATO: one line per exported contract whose contractor is registered, 24 fields in every
// layout: tender and contract, process, contractor, validity extended by the additive terms,
// value, signature, duration as signed, object and, in layout "1.4A" for a tender of several
// entities, the consortium. Every contract written is noted for the sent marking.
class ContratoFile final : public LicitaconFileWriter
{
public:
    explicit ContratoFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The run's contracts, whatever their contractor and tender.
    NamedStatement baseRows() override;
    // Reports the contracts the run leaves out for a null date or a missing register row, then
    // writes the lines.
    void writeBody(LicitaconFileBody &body) override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

private:
    struct Columns
    {
        int codigo, nrDocumento, tpDocumento, valor, vigeni, vigenf, vigenciaPrazo, objeto, dtAssi,
                nrProcesso, anoProcesso, garantia, geraDespesa, multEntidade, consorcio,
                codifConsorcio, nomeConsorcio, codif, nome, finalAditivos;
    };

    // A contract without start of validity is logged, and so is a consortium's CNPJ the line
    // writes (consortium) that is not 14 digits (the contractor's document number is checked as
    // it is written).
    void check(const RowCursor &row, bool consortium);

    const LicitaconFileContext &m_context;
    ContractKey m_key;
    Columns m_columns {};
};
