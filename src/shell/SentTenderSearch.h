#pragma once

#include "platform/dataset/ClientDataSet.h"

#include <QString>

// The search inputs of the sent tenders, as the screen's controls hold them, and the filter of
// the tender list they make: one condition per filled input, all of them holding.
struct SentTenderSearch
{
    QString CodTCE;
    QString DtEnvioDe;
    QString DtEnvioAte;
    QString Licitacao;
    QString Ano;
    QString Modalidade;
    QString NroModalidade;
    QString ProcAdm;
    QString ProcAno;
    QString Desc;
    QString Situacao;

    // Raises the conversion error for a date that is not dd/mm/yyyy.
    ClientDataSet::Filter filter() const;
    // The modality code (MODLIC) of a modality name; "" for a name not in the list.
    static QString modalityCode(const QString &name);
};
