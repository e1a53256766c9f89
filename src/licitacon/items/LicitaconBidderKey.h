#pragma once

#include "export/ExportFinding.h"

#include <QString>

class LicitaconLine;
class RowCursor;

// The five fields that open a line of the proposal files: tender number, year and modality, the
// bidder's document type and number (without points, dashes, slashes and blanks). A modality
// outside the court's list, a tender number that is not a whole number and a document number
// that does not fit its type are logged for the file being written.
class LicitaconBidderKey
{
public:
    LicitaconBidderKey(const ExportFindingSink &findings, const QString &tipo);

    // Resolves NR_LICITACAO, ANO_LICITACAO, CD_TIPO_MODALIDADE, TP_DOCUMENTO_LICITANTE,
    // NR_DOCUMENTO_LICITANTE, and PROCLIC, CODIF and NOME for the findings.
    void prepare(const RowCursor &cursor);
    void write(const RowCursor &row, LicitaconLine &line) const;

private:
    const ExportFindingSink &m_findings;
    QString m_tipo;
    int m_numero = -1, m_ano = -1, m_modalidade = -1, m_tpDocumento = -1, m_nrDocumento = -1,
        m_procLic = -1, m_codif = -1, m_nome = -1;
};
