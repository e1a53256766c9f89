#pragma once

#include "LicitaconFileContext.h"
#include "LicitaconFileWriter.h"

class LicitaconLine;

// LICITACAO: one line per exported tender and linked commission, 56 fields in layout "1.3",
// 58 in "1.4" and 59 in "1.4A": identification, modality, the court tender type, phase,
// judging level, price-registration adhesion, legal basis, amounts, dates and winner. Every
// tender written is noted for the sent marking. A tender without number, year, a modality of
// the court's list, estimated value or opening date is logged.
class LicitacaoFile final : public LicitaconFileWriter
{
public:
    explicit LicitacaoFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The run's tenders, one row each.
    NamedStatement baseRows() override;
    // Reports the records the run leaves out for a null date or a header that names no tender,
    // then writes the lines.
    void writeBody(LicitaconFileBody &body) override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

private:
    struct Columns
    {
        int numLic, nrLicitacao, anoLicitacao, procLic, descricao, modalidade, obra, discr7, fase,
                evento, valor, dtAdj, dtHom, dtAbertura, codComiss, anoComissao, tipo,
                tpDocumentoFornecedor, nrDocumentoFornecedor, codifFornecedor, nomeFornecedor,
                itemSemLote, artigoInciso, vlHomologado, dtInicioInscrCred, microEmpresa,
                dtAtaRegistroPreco, anoLicitacaoOriginal, nrLicitacaoOriginal, nrAtaRegistroPreco,
                dtAutorizacaoAdesao, cnpjOrgaoGerenciador, codifOrgaoGerenciador,
                nmOrgaoGerenciador, orcamentoSigiloso, multEntidade;
    };
    struct Tender;

    Tender tenderOf(const RowCursor &row) const;
    void check(const RowCursor &row);
    void writeIdentification(const RowCursor &row, const Tender &tender, LicitaconLine &line);
    void writeAdhesionAndBasis(const RowCursor &row, const Tender &tender, LicitaconLine &line);
    void writeAmountsAndWinner(const RowCursor &row, const Tender &tender, LicitaconLine &line);

    const LicitaconFileContext &m_context;
    Columns m_columns {};
};
