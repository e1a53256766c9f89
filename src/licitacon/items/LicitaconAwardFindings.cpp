#include "LicitaconAwardFindings.h"

#include "licitacon/LicitaconRefusedValues.h"
#include "licitacon/LicitaconValues.h"

LicitaconAwardFindings::LicitaconAwardFindings(const ExportFindingSink &findings, Codes codes)
    : m_findings(findings)
    , m_codes(std::move(codes))
{ }

void LicitaconAwardFindings::check(const Award &award) const
{
    const QString &batch = award.batch;
    const QString tender = LicitaconRefusedValues::tenderId(award.procLic);
    if (batch.trimmed().isEmpty() || !LicitaconValues::isWholeNumber(batch)) {
        const QString error
                = batch.trimmed().isEmpty()
                          ? QStringLiteral("Número do Lote da Licitação não informado.")
                          : QStringLiteral("Número do Lote da Licitação inválido: %1.").arg(batch);
        m_findings({m_codes.batch, m_codes.type, tender, error,
                    QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS O NÚMERO DO "
                                   "LOTE DA LICITAÇÃO NÃO PODE ESTAR VAZIO.")});
    }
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

void LicitaconAwardFindings::writeWinner(LicitaconLine &fields, const Award &award) const
{
    LicitaconRefusedValues::writeDocument(
            fields, m_findings, m_codes.type,
            {award.codif, award.nome, award.documentType, award.document});
}
