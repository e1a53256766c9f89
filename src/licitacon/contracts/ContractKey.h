#pragma once

#include <QString>

class LicitaconLine;
class RowCursor;
struct LicitaconFileContext;

// The six fields that open a line of every contract file: tender number, year and modality,
// contract number and year, instrument. The tender number is written as a whole number; one
// read from a process code that is not a whole number is written as stored and logged, with the
// contract as key, for the file being written, and so is a modality outside the court's list.
class ContractKey
{
public:
    ContractKey(const LicitaconFileContext &context, const QString &tipo);

    // Resolves NR_LICITACAO, ANO_LICITACAO, CD_TIPO_MODALIDADE, NR_CONTRATO, ANO_CONTRATO and
    // TP_INSTRUMENTO.
    void prepare(const RowCursor &cursor);
    // trimContract: whether the contract number and year are trimmed.
    void write(const RowCursor &row, LicitaconLine &line, bool trimContract = true);
    // "CONTRATO: " + number + "/" + year, untrimmed: the key of a contract's findings.
    QString id(const RowCursor &row) const;

private:
    const LicitaconFileContext &m_context;
    QString m_tipo;
    int m_nrLicitacao = -1, m_anoLicitacao = -1, m_modalidade = -1, m_nrContrato = -1,
        m_anoContrato = -1, m_instrumento = -1;
};
