#include "LicitaconRefusedValues.h"

#include "LicitaconSolutions.h"

#include "platform/text/Delphi.h"

namespace {

bool isDigits(const QString &text)
{
    for (const QChar character : text) {
        if (character < u'0' || character > u'9')
            return false;
    }
    return true;
}

} // namespace

bool LicitaconRefusedValues::acceptsDocument(const QString &type, const QString &number)
{
    const QString trimmedType = Delphi::Trim(type);
    qsizetype length = 0;
    if (trimmedType == u"J")
        length = 14;
    else if (trimmedType == u"F")
        length = 11;
    else
        return true;
    return Delphi::Trim(number).isEmpty() || (number.size() == length && isDigits(number));
}

void LicitaconRefusedValues::checkModality(const ExportFindingSink &findings, const QString &tipo,
                                           const QString &id, const QString &modality)
{
    if (!Delphi::Trim(modality).isEmpty())
        return;
    findings({QStringLiteral("MODAL"), tipo, id,
              QStringLiteral("Modalidade da Licitação não informada ou fora da lista do TCE. "
                             "[Valores Válidos: 1(CHP) a 22(DPV)]"),
              QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES A MODALIDADE DO TCE "
                             "DA LICITAÇÃO QUE ESTÁ SENDO GERADA.")});
}

void LicitaconRefusedValues::checkDocument(const ExportFindingSink &findings, const QString &tipo,
                                           const QString &codif, const QString &nome,
                                           const QString &type, const QString &number)
{
    if (acceptsDocument(type, number))
        return;
    findings({QStringLiteral("NRDOC"), tipo, personId(codif, nome),
              QStringLiteral("Número do Documento inválido para o Tipo de Documento %1: %2. "
                             "[Valores Válidos: J(CNPJ com 14 dígitos), F(CPF com 11 dígitos)]")
                      .arg(Delphi::Trim(type), number),
              LicitaconSolutions::cadastroDeFornecedores()});
}

void LicitaconRefusedValues::checkBidderLine(const ExportFindingSink &findings, const QString &tipo,
                                             const BidderLine &line)
{
    checkModality(findings, tipo, tenderId(line.procLic), line.modality);
    checkDocument(findings, tipo, line.codif, line.nome, line.documentType, line.document);
}

QString LicitaconRefusedValues::tenderId(const QString &procLic)
{
    return QStringLiteral("LICITAÇÃO: ") + procLic;
}

QString LicitaconRefusedValues::personId(const QString &codif, const QString &nome)
{
    return QStringLiteral("FORNECEDOR: ") + codif + QStringLiteral(", NOME: ") + nome;
}
