/*
 * Checks a previous-year header by fixed columns: characters 0 to 13 against the entity's CNPJ
 * zero-padded to 14, and characters 18 to 21 against the accounting year minus one. Both checks
 * always run, so a header wrong in both returns both findings in one message.
 */
#include "PreviousYearHeader.h"

#include "PreviousYearMessages.h"
#include "shell/funcoes.h"

namespace { } // namespace

PreviousYearResult PreviousYearHeader::ValidaArquivoAnt(const QString &header,
                                                        const QString &fileName,
                                                        const QString &cnpj,
                                                        const QString &accountingYear)
{
    PreviousYearResult result;
    // mid() on a short header gives a shorter or empty string, which fails the comparison.
    const QString fileCnpj = header.mid(0, 14);
    const QString entityCnpj = ZerosEsquerda(cnpj, 14);
    if (fileCnpj != entityCnpj) {
        result.ok = false;
        result.message = QStringLiteral("Verifique o arquivo : ") + fileName + CR + CR
                         + QStringLiteral("pois o mesmo não pertence ao CNPJ selecionado") + CR + CR
                         + QStringLiteral("CNPJ do arquivo : ") + fileCnpj + CR
                         + QStringLiteral("CNPJ da empresa selecionada : ") + entityCnpj;
    }
    const QString fileYear = header.mid(18, 4);
    // An accounting year of "2019" expects "2018" at columns 18 to 21.
    const QString previousYear = QString::number(accountingYear.toInt() - 1);
    if (fileYear != previousYear) {
        // The CR separates the two findings only when the CNPJ check has already failed.
        if (!result.ok)
            result.message += CR;
        result.ok = false;
        result.message += QStringLiteral("Verifique o arquivo : ") + fileName + CR + CR
                          + QStringLiteral("pois o mesmo não pertence ao ano correspondente") + CR
                          + CR + QStringLiteral("Ano do arquivo : ") + fileYear + CR
                          + QStringLiteral("Ano correto : ") + previousYear;
    }
    return result;
}
