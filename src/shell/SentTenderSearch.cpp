#include "SentTenderSearch.h"

#include "shell/SentSearch.h"

#include "platform/text/Delphi.h"

#include <QHash>
#include <QStringList>

namespace {

using SentSearch::Condition;

// The situation codes (COMP) of a situation name; none for any other name.
QStringList situationCodes(const QString &name)
{
    static const QHash<QString, QStringList> codes {
            {QStringLiteral("ABERTA"), {QStringLiteral("0"), QStringLiteral("1")}},
            {QStringLiteral("CLASSIFICADA"), {QStringLiteral("2")}},
            {QStringLiteral("ENCERRADA"), {QStringLiteral("3")}},
            {QStringLiteral("ANULADA"), {QStringLiteral("4")}},
            {QStringLiteral("DESERTA"), {QStringLiteral("5")}},
            {QStringLiteral("FRACASSADA"), {QStringLiteral("6")}},
            {QStringLiteral("REVOGADA"), {QStringLiteral("7")}}};
    return codes.value(name);
}

Condition situationIn(const QStringList &codes)
{
    return [codes](const ClientDataSet &row) {
        const Field &comp = row.FieldByName(u"COMP");
        return !comp.IsNull() && codes.contains(comp.AsString());
    };
}

bool filled(const QString &text)
{
    return !Delphi::Trim(text).isEmpty();
}

} // namespace

QString SentTenderSearch::modalityCode(const QString &name)
{
    static const QHash<QString, QString> codes {
            {QStringLiteral("DISPENSA"), QStringLiteral("DIS1")},
            {QStringLiteral("MAT / SERV - CONVITE"), QStringLiteral("CCO2")},
            {QStringLiteral("MAT / SERV - TOMADA"), QStringLiteral("TOM3")},
            {QStringLiteral("MAT / SERV - CONCORRENCIA"), QStringLiteral("CON4")},
            {QStringLiteral("OBRA DISPENSA"), QStringLiteral("DIS8")},
            {QStringLiteral("OBRA CONVITE"), QStringLiteral("CCO5")},
            {QStringLiteral("OBRA TOMADA"), QStringLiteral("TOM6")},
            {QStringLiteral("OBRA CONCORRENCIA"), QStringLiteral("CON7")},
            {QStringLiteral("INEXIGIBILIDADE"), QStringLiteral("INE9")},
            {QStringLiteral("LEILÃO"), QStringLiteral("LEIL")},
            {QStringLiteral("CONCURSO"), QStringLiteral("CS01")},
            {QStringLiteral("PREGÃO PRESENCIAL"), QStringLiteral("PP01")},
            {QStringLiteral("PREGÃO ELETRÔNICO"), QStringLiteral("PE01")}};
    return codes.value(Delphi::Trim(name));
}

// "Ano L." compares its 3rd and 4th characters with the tender's two-digit year.
ClientDataSet::Filter SentTenderSearch::filter() const
{
    std::vector<Condition> conditions;
    if (filled(CodTCE))
        conditions.push_back(SentSearch::equals(QStringLiteral("NUMPRO"), Delphi::Trim(CodTCE)));
    SentSearch::addSentDates(conditions, DtEnvioDe, DtEnvioAte);
    const QString tender = Delphi::Trim(Licitacao);
    if (!tender.isEmpty() && tender != u"/")
        conditions.push_back(SentSearch::equals(QStringLiteral("PROCLIC"), Licitacao));
    if (filled(Ano))
        conditions.push_back(SentSearch::equals(
                QStringLiteral("ANO"), Delphi::Trim(Delphi::Copy(Delphi::Trim(Ano), 3, 2))));
    if (filled(Modalidade))
        conditions.push_back(
                SentSearch::equals(QStringLiteral("MODLIC"), modalityCode(Modalidade)));
    if (filled(NroModalidade))
        conditions.push_back(
                SentSearch::equals(QStringLiteral("NUMPRO"), Delphi::Trim(NroModalidade)));
    if (filled(ProcAdm))
        conditions.push_back(SentSearch::equals(QStringLiteral("PROCESSO"), ProcAdm));
    if (filled(ProcAno))
        conditions.push_back(
                SentSearch::equals(QStringLiteral("PROCESSO_ANO"), Delphi::Trim(ProcAno)));
    if (filled(Desc))
        conditions.push_back(SentSearch::contains(QStringLiteral("DISCR"), Delphi::Trim(Desc)));
    const QStringList situations = situationCodes(Situacao);
    if (!situations.isEmpty())
        conditions.push_back(situationIn(situations));
    return SentSearch::allOf(std::move(conditions));
}
