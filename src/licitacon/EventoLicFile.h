#pragma once

#include "LicitaconFileContext.h"
#include "LicitaconFileWriter.h"

// EVENTO_LIC: the coded events of the exported tenders, whatever their date, with the appeal
// an event's document answers: 13 fields a line in layout "1.3", 15 from "1.4".
class EventoLicFile final : public LicitaconFileWriter
{
public:
    explicit EventoLicFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The events of the run's tenders, one row each, whatever their document and appeal.
    NamedStatement baseRows() override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

private:
    struct Columns
    {
        int nrLicitacao, anoLicitacao, dtEvento, tipoFase, tipoEvento, tpDocumentoAutor,
                nrDocumentoAutor, sqEvento, veicPub, modalidade, resultado, dtJulgamento, procLic,
                codif, nome, numLic;
    };

    // A modality outside the court's list and an event without date are logged.
    void check(const RowCursor &row);

    const LicitaconFileContext &m_context;
    Columns m_columns {};
};
