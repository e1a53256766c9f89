#pragma once

#include "LicitaconFileContext.h"
#include "LicitaconFileWriter.h"

// LICITANTE: the bidders of the exported tenders that have items, other than direct contracts
// and price-register adhesions; 10 fields a line with the bidder's condition, habilitation
// result and small-company benefit. A bidder without document number, or with one the court
// refuses, and a modality outside the court's list are logged.
class LicitanteFile final : public LicitaconFileWriter
{
public:
    explicit LicitanteFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The bidders of the run's opened tenders, one row a tender and bidder, whatever the
    // creditor register holds.
    NamedStatement baseRows() override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

    // The bidder's condition from PROLICS.IDENTIFIC: "CEP", "CNP" or "NCP".
    static QString tpCondicao(const QString &identific);

private:
    struct Columns
    {
        int tpDocumento, nrDocumento, nrLicitacao, anoLicitacao, codif, nome, modalidade, identific,
                status, habilitado, inabilitado, tipoEmpresa, usaPreferencia, discr7, itemSemLote,
                procLic;
    };

    QString habilitationResult(const RowCursor &row) const;

    const LicitaconFileContext &m_context;
    Columns m_columns {};
};
