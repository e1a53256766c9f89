/*
 * Checks the values of a batch or item line and logs each refusal through the sink, using the
 * codes given at construction. check() covers the batch number, the winner's document, the
 * modality and the tender number. showsAward() decides whether the award's values appear and logs
 * an awarded line that lacks the winner's final row. writeWinner() writes the document fields
 * through LicitaconRefusedValues.
 */
#include "LicitaconAwardFindings.h"

#include "LicitaconAwardRules.h"

#include "licitacon/LicitaconRefusedValues.h"
#include "licitacon/LicitaconSentCandidates.h"
#include "licitacon/LicitaconValues.h"

LicitaconAwardFindings::LicitaconAwardFindings(const ExportFindingSink &findings, Codes codes)
    : m_findings(findings)
    , m_codes(std::move(codes))
{ }

void LicitaconAwardFindings::check(const Award &award) const
{
    const QString &batch = award.batch;
    const QString tender = LicitaconRefusedValues::tenderId(award.procLic);
    // One finding serves both cases. A blank batch gets the missing-number text; a non-blank one
    // that is not a whole number gets the invalid text with the value as stored.
    if (batch.trimmed().isEmpty() || !LicitaconValues::isWholeNumber(batch)) {
        const QString error
                = batch.trimmed().isEmpty()
                          ? QStringLiteral("Número do Lote da Licitação não informado.")
                          : QStringLiteral("Número do Lote da Licitação inválido: %1.").arg(batch);
        m_findings({m_codes.batch, m_codes.type, tender, error,
                    QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS O NÚMERO DO "
                                   "LOTE DA LICITAÇÃO NÃO PODE ESTAR VAZIO.")});
    }
    // Tested on the number as writtenDocument renders it, not on the raw value.
    if (LicitaconRefusedValues::writtenDocument(award.document).trimmed().isEmpty())
        m_findings({m_codes.winnerDocument, m_codes.type,
                    tender + QStringLiteral(", LICITANTE: ") + award.codif
                            + QStringLiteral(", NOME: ") + award.nome,
                    QStringLiteral("Número de Documento do Licitante Vencedor não Informado."),
                    QStringLiteral("INFORME NO MODULO COMPRAS MENU 05.CADASTROS > "
                                   "05.02.FORNECEDORES > 05.02.01.CADASTRO DE FORNECEDORES.")});
    LicitaconRefusedValues::checkModality(m_findings, m_codes.type, tender, award.modality);
    LicitaconRefusedValues::checkTenderNumber(m_findings, m_codes.type, tender, award.number);
}

bool LicitaconAwardFindings::showsAward(const Award &award, const QString &phase) const
{
    // With the winner's final row the award always shows; the phase rules are consulted only
    // without it.
    if (award.winnerRow)
        return true;
    const bool shown = LicitaconAwardRules::showsHomologation(phase, award.modality)
                       || LicitaconAwardRules::showsWinner(phase, award.modality);
    // Example: record "ITEM: 12" gives "item" in the text. Whether or not it logs, a line without
    // the winner's row returns false, so its award values stay blank.
    if (shown && LicitaconValues::equals(award.result, QStringLiteral("A")))
        m_findings({m_codes.winnerRow, m_codes.type,
                    LicitaconRefusedValues::tenderId(award.procLic) + QStringLiteral(", ")
                            + award.record + QStringLiteral(", VENCEDOR"),
                    QStringLiteral("Licitação adjudicada sem vencedor: a última sessão não tem o "
                                   "resultado final do vencedor (CADPRO_FINAL) para o %1; o valor "
                                   "homologado e o vencedor ficam em branco.")
                            .arg(award.record.section(u':', 0, 0).toLower()),
                    QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES O RESULTADO "
                                   "FINAL (VENCEDOR) DA ÚLTIMA SESSÃO DA LICITAÇÃO."),
                    LicitaconSentCandidates::tender(award.numLic)});
    return false;
}

void LicitaconAwardFindings::writeWinner(LicitaconLine &fields, const Award &award) const
{
    LicitaconRefusedValues::writeDocument(
            fields, m_findings, m_codes.type,
            {award.codif, award.nome, award.documentType, award.document});
}
