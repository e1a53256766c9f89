#pragma once

#include "PreviousYearResult.h"

#include <QString>

// The check of a previous-year PAD file's header line: it must carry the selected entity's CNPJ
// and the year before the accounting year.
class PreviousYearHeader
{
public:
    // header: the file's first line; fileName: the file as the messages name it; cnpj: the
    // entity's CNPJ; accountingYear: the year in force ("2019"). A short or empty header fails
    // the tests it cannot pass; the message holds the CNPJ finding, the year finding, or both
    // separated by one CR.
    static PreviousYearResult ValidaArquivoAnt(const QString &header, const QString &fileName,
                                               const QString &cnpj, const QString &accountingYear);
};
