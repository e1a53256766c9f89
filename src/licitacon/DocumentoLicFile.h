#pragma once

#include "LicitaconFileContext.h"
#include "LicitaconFileWriter.h"

// DOCUMENTO_LIC: the documents of the phased events of the exported tenders, other than the
// closing ones, 9 fields a line; each document with content is saved beside the files under
// the name the line carries.
class DocumentoLicFile final : public LicitaconFileWriter
{
public:
    explicit DocumentoLicFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The documents of the run's tenders' events, one row each, whatever their author.
    NamedStatement baseRows() override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

    // "Licitacao_" + the event's tender key + "_" + sequence with ".", "-" and "/" made "_",
    // "." + extension; empty when the sequence or the extension is missing.
    static QString documentName(const QString &numLic, const QString &sqEvento,
                                const QString &extension);

private:
    struct Columns
    {
        int nrLicitacao, anoLicitacao, procLic, tipoFase, tipoEvento, tipoDocumento,
                tpDocumentoLicitante, nrDocumentoLicitante, sqEvento, numLic, arqDigital,
                tpArqDigital, codif, nome, modalidade;
    };

    const LicitaconFileContext &m_context;
    Columns m_columns {};
};
