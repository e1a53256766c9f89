/*
 * Writes the six fields that open every contract line. prepare resolves their column indexes,
 * which start at -1, so it must run on the cursor before write or id. Before writing, write checks
 * the trimmed tender number and the modality. Any finding is logged under the file name given at
 * construction, keyed by the contract id.
 */
#include "ContractKey.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconRefusedValues.h"
#include "licitacon/LicitaconValues.h"

#include "shell/funcoes.h"

#include "platform/db/RowCursor.h"
#include "platform/text/Delphi.h"

ContractKey::ContractKey(const LicitaconFileContext &context, const QString &tipo)
    : m_context(context)
    , m_tipo(tipo)
{ }

void ContractKey::prepare(const RowCursor &cursor)
{
    m_nrLicitacao = cursor.column(u"NR_LICITACAO");
    m_anoLicitacao = cursor.column(u"ANO_LICITACAO");
    m_modalidade = cursor.column(u"CD_TIPO_MODALIDADE");
    m_nrContrato = cursor.column(u"NR_CONTRATO");
    m_anoContrato = cursor.column(u"ANO_CONTRATO");
    m_instrumento = cursor.optionalColumn(u"TP_INSTRUMENTO");
}

void ContractKey::write(const RowCursor &row, LicitaconLine &line, bool trimContract)
{
    // The number is trimmed before both the check and wholeNumber, so surrounding spaces never
    // cause a finding.
    const QString tender = Delphi::Trim(row.text(m_nrLicitacao));
    LicitaconRefusedValues::checkTenderNumber(
            m_context.findings, m_tipo, id(row), tender,
            QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.11.CADASTRO DE "
                           "CONTRATOS, INFORME O PROCESSO DA LICITAÇÃO."));
    const QString modality = row.text(m_modalidade);
    LicitaconRefusedValues::checkModality(m_context.findings, m_tipo, id(row), modality);
    const QString number = row.text(m_nrContrato);
    const QString year = row.text(m_anoContrato);
    // The tender year and the modality are written as read. Only the contract number and year
    // follow trimContract, while id always uses them untrimmed.
    line.text(LicitaconValues::wholeNumber(tender))
            .text(row.text(m_anoLicitacao))
            .text(modality)
            .text(trimContract ? Delphi::Trim(number) : number)
            .text(trimContract ? Delphi::Trim(year) : year)
            .text(EspacosDireita(1, row.text(m_instrumento)));
}

QString ContractKey::id(const RowCursor &row) const
{
    return QStringLiteral("CONTRATO: ") + row.text(m_nrContrato) + u'/' + row.text(m_anoContrato);
}
