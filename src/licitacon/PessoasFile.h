#pragma once

#include "LicitaconFileContext.h"
#include "LicitaconFileWriter.h"

// PESSOAS: every creditor taking part in the exported tenders and contracts, once: commission
// members, bidders and quotation suppliers, appeal filers, contracted suppliers and contract
// responsible persons; 20 fields a line, checked for document, person type, name and, for
// persons and companies, address.
class PessoasFile final : public LicitaconFileWriter
{
public:
    explicit PessoasFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The creditor codes the run's tenders and contracts name (bidders, quotation suppliers,
    // appeal filers, contractors, responsible persons), one row each, whatever the register
    // holds; members, found by CPF, are reported before the lines when unnumbered.
    NamedStatement baseRows() override;
    // Reports the members whose creditor lacks their CPF, then writes the lines.
    void writeBody(LicitaconFileBody &body) override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

private:
    struct Columns
    {
        int nmPessoa, estrangeiro, codTip, audespNumero, estrangeiroDoc, ibge, ender, uf, inest,
                inscim, email, site, complemento, bairro, cep, telef, codif;
    };

    void check(const RowCursor &row, const QString &tpDocumento, const QString &tpPessoa,
               const QString &nrDocumento);

    const LicitaconFileContext &m_context;
    Columns m_columns {};
};
