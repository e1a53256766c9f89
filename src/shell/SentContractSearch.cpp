#include "SentContractSearch.h"

#include "shell/SentSearch.h"

#include "platform/text/Delphi.h"

ClientDataSet::Filter SentContractSearch::filter() const
{
    std::vector<SentSearch::Condition> conditions;
    const QString contract = Delphi::Trim(Contrato);
    if (!contract.isEmpty())
        conditions.push_back(SentSearch::equals(QStringLiteral("CODIGO"), contract));
    SentSearch::addSentDates(conditions, DtEnvioDe, DtEnvioAte);
    const QString tender = Delphi::Trim(Licitacao);
    if (!tender.isEmpty() && tender != u"/")
        conditions.push_back(SentSearch::equals(QStringLiteral("PROCLIC"), Licitacao));
    const QString object = Delphi::Trim(Desc);
    if (!object.isEmpty())
        conditions.push_back(SentSearch::contains(QStringLiteral("OBJETO"), object));
    return SentSearch::allOf(std::move(conditions));
}
