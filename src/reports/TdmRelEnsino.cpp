/*
 * Computes and prints the two education annexes for the current period. calculaAnexo1 and
 * calculaAnexo2 open the datasets through abre and fold their sums into a totals struct.
 * imprimeAnexo1 and imprimeAnexo2 then wrap those same open datasets in pipelines and hand the
 * laid-out report to imprime. Expense totals need the revenue subtotal, so revenue is opened first
 * in each annex, and annex 2 also reads the previous year through the injected availability check.
 */
#include "reports/TdmRelEnsino.h"

#include "reports/AnexoEnsinoLayout.h"
#include "reports/AnexoValor.h"

#include "platform/db/DatabaseError.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/Report.h"
#include "shell/Tdm.h"

using namespace AnexoValor;

// baseDisponivel answers, for a given year, whether that year's database can be used;
// exercicioAnterior consults it.
TdmRelEnsino::TdmRelEnsino(Tdm &dm, Impressao impressao, BaseDisponivel baseDisponivel)
    : AnexoModulo(dm, std::move(impressao))
    , cdsAnexo1_Rec(QStringLiteral("cdsAnexo1_Rec"))
    , cdsAnexo1_RecFonte(QStringLiteral("cdsAnexo1_RecFonte"))
    , cdsAnexo1_Desp(QStringLiteral("cdsAnexo1_Desp"))
    , cdsAnexo2_Rec(QStringLiteral("cdsAnexo2_Rec"))
    , cdsAnexo2_RecFonte(QStringLiteral("cdsAnexo2_RecFonte"))
    , cdsAnexo2_Desp(QStringLiteral("cdsAnexo2_Desp"))
    , cdsAnexo2_Rec60(QStringLiteral("cdsAnexo2_Rec60"))
    , cdsAnexo2_Desp60(QStringLiteral("cdsAnexo2_Desp60"))
    , cdsAnexo2_DespSuperavit(QStringLiteral("cdsAnexo2_DespSuperavit"))
    , m_baseDisponivel(std::move(baseDisponivel))
{ }

// Opens the revenue rows and the same revenue by resource for one annex code. The result holds, in
// order, the TOTALREC sum of the revenue, the exact sum of PERC, and the TOTALREC sum of the
// resource list.
BaseReceita TdmRelEnsino::abreBase(ClientDataSet &receita, ClientDataSet &fonte,
                                   const QString &anexo)
{
    abre(receita, sql().getSQLReceita_Anexos(periodo(), anexo));
    abre(fonte, sql().getSQLReceitaFonte_Anexos(periodo(), anexo));
    return {soma(receita, u"TOTALREC"), somaExata(receita, u"PERC"), soma(fonte, u"TOTALREC")};
}

// Opens the annex's expenses and reads two single values for the same period: the FUNDEB return
// and the expense liquidated with yields. DespesaEnsino::calcula combines these with the
// liquidated total and the revenue base.
DespesaEnsino TdmRelEnsino::abreDespesa(ClientDataSet &despesa, const QString &anexo,
                                        const Decimal &baseReceita)
{
    abre(despesa, AnexoSql::getSQLDespesa_Anexos(periodo(), anexo));
    const Decimal retornoFundeb = valor(AnexoSql::getSQLRetornoFUNDEB(periodo()));
    const Decimal despLiqRendim = valor(AnexoSql::getSQLDespesaLiqComRendimentos(periodo(), anexo));
    return DespesaEnsino::calcula(soma(despesa, u"VALORLIQ"), retornoFundeb, despLiqRendim,
                                  baseReceita);
}

TotaisAnexo1 TdmRelEnsino::calculaAnexo1()
{
    TotaisAnexo1 totais;
    totais.receita = abreBase(cdsAnexo1_Rec, cdsAnexo1_RecFonte, QStringLiteral("E"));
    // The expense is computed against the revenue subtotal, so revenue has to be opened first.
    totais.despesa = abreDespesa(cdsAnexo1_Desp, QStringLiteral("E"), totais.receita.subtotal);
    return totais;
}

TotaisAnexo2 TdmRelEnsino::calculaAnexo2()
{
    TotaisAnexo2 totais;
    totais.receita = abreBase(cdsAnexo2_Rec, cdsAnexo2_RecFonte, QStringLiteral("F"));
    totais.despesa = abreDespesa(cdsAnexo2_Desp, QStringLiteral("F"), totais.receita.subtotal);
    // From the F60 lists, totalIV and totalV are their sums, and percentualV relates totalV to
    // totalIV.
    abre(cdsAnexo2_Rec60, sql().getSQLReceita_Anexos(periodo(), QStringLiteral("F60")));
    abre(cdsAnexo2_Desp60, AnexoSql::getSQLDespesa_Anexos(periodo(), QStringLiteral("F60")));
    totais.totalIV = soma(cdsAnexo2_Rec60, u"TOTALREC");
    totais.base60 = somaExata(cdsAnexo2_Rec60, u"PERC");
    totais.totalV = soma(cdsAnexo2_Desp60, u"VALORLIQ");
    totais.percentualV = percentual(totais.totalV, totais.totalIV);
    // The previous year's figures cover the whole previous calendar year.
    totais.anoAnterior = ano - 1;
    totais.anterior = exercicioAnterior();
    abre(cdsAnexo2_DespSuperavit,
         AnexoSql::getSQLDespesa_Anexos(periodo(), QStringLiteral("F60_1")));
    totais.totalVII = soma(cdsAnexo2_DespSuperavit, u"VALORLIQ");
    return totais;
}

// The previous year's FUNDEB return and yields, on the previous year's own database; nothing
// when that database is missing or does not open.
SuperavitFundeb TdmRelEnsino::exercicioAnterior()
{
    // An unavailable year, or a DatabaseError from the check or from opening the connection, gives
    // the same result as two empty values. The two queries below run outside the try, so their
    // errors reach the caller.
    try {
        if (!m_baseDisponivel(ano - 1))
            return SuperavitFundeb::calcula(Decimal(), Decimal());
        if (!m_dm.ConexaoAnt.isConnected())
            m_dm.ConexaoAnt.open();
    } catch (const DatabaseError &) {
        return SuperavitFundeb::calcula(Decimal(), Decimal());
    }
    // Same entity, from 1 January to 31 December of the previous year, whatever the current
    // period's bounds; with ano 2024 that is all of 2023.
    const AnexoPeriodo anterior {periodo().entidade, QDate(ano - 1, 1, 1), QDate(ano - 1, 12, 31)};
    const Decimal retorno = valorUnico(m_dm.ConexaoAnt, AnexoSql::getSQLRetornoFUNDEB(anterior));
    const Decimal rendimentos
            = valorUnico(m_dm.ConexaoAnt,
                         AnexoSql::getSQLDespesaLiqComRendimentos(anterior, QStringLiteral("F")));
    return SuperavitFundeb::calcula(retorno, rendimentos);
}

void TdmRelEnsino::imprimeAnexo1()
{
    // Totals come first because computing them opens the datasets that the pipelines below read.
    const TotaisAnexo1 totais = calculaAnexo1();
    ClientDataSetPipeline receita(cdsAnexo1_Rec);
    ClientDataSetPipeline fonte(cdsAnexo1_RecFonte);
    ClientDataSetPipeline despesa(cdsAnexo1_Desp);
    // The revenue list drives the report. The pipelines and the report are locals, so imprime has
    // to finish with them before this returns.
    Report relAnexo1(&receita);
    AnexoEnsinoLayout::anexo1(relAnexo1, cabecalho(AnexoEnsinoLayout::tituloAnexo1), totais,
                              {&fonte, &despesa});
    imprime(relAnexo1);
}

void TdmRelEnsino::imprimeAnexo2()
{
    const TotaisAnexo2 totais = calculaAnexo2();
    ClientDataSetPipeline receita(cdsAnexo2_Rec);
    ClientDataSetPipeline fonte(cdsAnexo2_RecFonte);
    ClientDataSetPipeline despesa(cdsAnexo2_Desp);
    ClientDataSetPipeline receita60(cdsAnexo2_Rec60);
    ClientDataSetPipeline despesa60(cdsAnexo2_Desp60);
    ClientDataSetPipeline superavit(cdsAnexo2_DespSuperavit);
    // As in annex 1, the revenue list drives the report; the other five lists reach the layout as
    // sub-report pipelines.
    Report relAnexo2(&receita);
    AnexoEnsinoLayout::anexo2(relAnexo2, cabecalho(AnexoEnsinoLayout::tituloAnexo2), totais,
                              {&fonte, &despesa}, {&receita60, &despesa60, &superavit});
    imprime(relAnexo2);
}
