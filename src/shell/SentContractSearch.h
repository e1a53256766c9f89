#pragma once

#include "platform/dataset/ClientDataSet.h"

#include <QString>

// The search inputs of the sent contracts and the filter of the contract list they make: one
// condition per filled input, all of them holding.
struct SentContractSearch
{
    QString Contrato;
    QString DtEnvioDe;
    QString DtEnvioAte;
    QString Licitacao;
    QString Desc;

    // Raises the conversion error for a date that is not dd/mm/yyyy.
    ClientDataSet::Filter filter() const;
};
