/*
 * Resolves the opening columns of a proposal line once per cursor in prepare(), then checks and
 * writes them for each row in write(). write() relies on the indexes prepare() stored, which stay
 * -1 until then.
 */
#include "LicitaconBidderKey.h"

#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconRefusedValues.h"
#include "licitacon/LicitaconValues.h"

#include "platform/db/RowCursor.h"

LicitaconBidderKey::LicitaconBidderKey(const ExportFindingSink &findings, const QString &tipo)
    : m_findings(findings)
    , m_tipo(tipo)
{ }

void LicitaconBidderKey::prepare(const RowCursor &cursor)
{
    m_numero = cursor.column(u"NR_LICITACAO");
    m_ano = cursor.column(u"ANO_LICITACAO");
    m_modalidade = cursor.column(u"CD_TIPO_MODALIDADE");
    m_tpDocumento = cursor.column(u"TP_DOCUMENTO_LICITANTE");
    m_nrDocumento = cursor.optionalColumn(u"NR_DOCUMENTO_LICITANTE");
    m_procLic = cursor.column(u"PROCLIC");
    m_codif = cursor.column(u"CODIF");
    m_nome = cursor.column(u"NOME");
}

void LicitaconBidderKey::write(const RowCursor &row, LicitaconLine &line) const
{
    const QString modality = row.text(m_modalidade);
    const QString documentType = row.text(m_tpDocumento);
    const QString document = LicitaconValues::documentNumber(row.text(m_nrDocumento));
    const QString tender = LicitaconRefusedValues::tenderId(row.text(m_procLic));
    // Both checks run before anything is written and run for every row, so a tender with several
    // bids is checked once per bid.
    LicitaconRefusedValues::checkModality(m_findings, m_tipo, tender, modality);
    LicitaconRefusedValues::checkTenderNumber(m_findings, m_tipo, tender, row.text(m_numero));
    line.text(row.text(m_numero)).text(row.text(m_ano)).text(modality);
    // The number was already normalised by documentNumber above. EmptyNumber::Refused is passed
    // for the case where it is empty.
    LicitaconRefusedValues::writeDocument(line, m_findings, m_tipo,
                                          {row.text(m_codif), row.text(m_nome), documentType,
                                           document, LicitaconRefusedValues::EmptyNumber::Refused});
}
