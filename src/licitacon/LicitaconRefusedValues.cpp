/*
 * Checks values the court refuses and logs each refusal through the caller's finding sink, without
 * stopping the line from being written. Document numbers go through writeDocument() or
 * checkCompanyNumber(), which both end in checkDocument(). That check compares the number, as
 * LicitaconValues::text writes it, with the length its type demands, and refuses an empty number
 * only when the document asks for it. Tender numbers are checked as stored with
 * LicitaconValues::isWholeNumber. tenderId() and personId() build keys that other files' findings
 * share.
 */
#include "LicitaconRefusedValues.h"

#include "LicitaconLine.h"
#include "LicitaconSolutions.h"
#include "LicitaconValues.h"

#include "platform/text/Delphi.h"

namespace {

bool isDigits(const QString &text)
{
    // Only ASCII 0 to 9 count. An empty text passes, but acceptsDocument also demands a fixed
    // length.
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
    // The type is trimmed, but the number's length is taken untrimmed: eleven digits with a
    // trailing space fail for "F", while a blank-only number counts as empty and passes.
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
                                           const PersonDocument &document, const QString &written)
{
    const QString type = Delphi::Trim(document.type);
    // acceptsDocument lets an empty number through, so this flag is what refuses it, only for "J"
    // or "F" and only when the document asks.
    const bool refusedEmpty = document.empty == EmptyNumber::Refused
                              && Delphi::Trim(written).isEmpty() && (type == u"J" || type == u"F");
    if (acceptsDocument(type, written) && !refusedEmpty)
        return;
    // Type "F" written as "1234" gives "Número do Documento inválido para o Tipo de Documento F:
    // 1234.".
    const QString error
            = refusedEmpty ? QStringLiteral("Número do Documento não Informado para o Tipo de "
                                            "Documento %1.")
                                     .arg(type)
                           : QStringLiteral("Número do Documento inválido para o Tipo de Documento "
                                            "%1: %2.")
                                     .arg(type, written);
    findings({QStringLiteral("NRDOC"), tipo, personId(document.codif, document.nome),
              error
                      + QStringLiteral(" [Valores Válidos: J(CNPJ com 14 dígitos), F(CPF com 11 "
                                       "dígitos)]"),
              LicitaconSolutions::cadastroDeFornecedores()});
}

void LicitaconRefusedValues::writeDocument(LicitaconLine &fields, const ExportFindingSink &findings,
                                           const QString &tipo, const PersonDocument &document)
{
    // Both fields are written before the check, so the line carries the number even when it is
    // refused.
    fields.text(document.type).text(document.number);
    checkDocument(findings, tipo, document, writtenDocument(document.number));
}

void LicitaconRefusedValues::checkCompanyNumber(const ExportFindingSink &findings,
                                                const QString &tipo, const QString &codif,
                                                const QString &nome, const QString &number)
{
    // The type is fixed to "J" and empty stays FileFinding, so a blank number passes.
    checkDocument(findings, tipo, {codif, nome, QStringLiteral("J"), number},
                  writtenDocument(number));
}

void LicitaconRefusedValues::checkTenderNumber(const ExportFindingSink &findings,
                                               const QString &tipo, const QString &id,
                                               const QString &number, const QString &solution)
{
    // The trimmed text is both what is checked and what the message quotes.
    const QString tender = Delphi::Trim(number);
    if (LicitaconValues::isWholeNumber(tender))
        return;
    findings({QStringLiteral("NRLIC"), tipo, id,
              QStringLiteral("Número da licitação não é um número inteiro: \"") + tender
                      + QStringLiteral("\"."),
              solution});
}

QString LicitaconRefusedValues::tenderNumberSolution()
{
    return QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES O NÚMERO DA LICITAÇÃO "
                          "SOMENTE COM DÍGITOS.");
}

QString LicitaconRefusedValues::writtenDocument(const QString &number)
{
    // This is the same conversion that LicitaconLine::text applies, so the check sees exactly what
    // the line holds.
    return LicitaconValues::text(number);
}

QString LicitaconRefusedValues::tenderId(const QString &procLic)
{
    return QStringLiteral("LICITAÇÃO: ") + procLic;
}

QString LicitaconRefusedValues::personId(const QString &codif, const QString &nome)
{
    return QStringLiteral("FORNECEDOR: ") + codif + QStringLiteral(", NOME: ") + nome;
}
