/*
 * Builds annex III, the health (ASPS) statement, for annex code "S". calculaAnexo3 opens the
 * revenue, revenue-by-resource and expense datasets for the module's period and reads the pension
 * and ASPS-yield deductions as single values. It then hands the sums to DespesaSaude::calcula with
 * the revenue subtotal as the base. imprimeAnexo3 calls it, then prints the revenue block from the
 * revenue pipelines and a nested expense subreport whose summary carries the deductions and the
 * applied amount.
 */
#include "reports/TdmRelSaude.h"

#include "reports/AnexoLayout.h"
#include "reports/AnexoValor.h"

#include "platform/report/Band.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"

using namespace AnexoValor;

namespace {

void blocoDespesa(Band &band, const DespesaSaude &despesa)
{
    AnexoLayout::linha(band, QStringLiteral("SUBTOTAL I"), despesa.subtotalI, true);
    AnexoLayout::legenda(band, QStringLiteral("DEDUÇÕES"));
    AnexoLayout::linha(band, QStringLiteral("(-) Gastos com Aposentadorias e Pensões"),
                       despesa.aposentadorias);
    AnexoLayout::linha(band, QStringLiteral("SUBTOTAL II"), despesa.subtotalII, true);
    AnexoLayout::linha(band, QStringLiteral("(-) Despesa Liquidada com Rendimentos das ASPS"),
                       despesa.rendimentos);
    AnexoLayout::linha(band, QStringLiteral("SUBTOTAL III"), despesa.subtotalIII, true);
    AnexoLayout::legenda(band,
                         QStringLiteral("TOTAL III - GASTOS CONSTITUCIONAIS COM SAÚDE (ASPS)"));
    AnexoLayout::aplicacao(band, despesa.subtotalIII, despesa.percentual);
}

} // namespace

TdmRelSaude::TdmRelSaude(Tdm &dm, Impressao impressao)
    : AnexoModulo(dm, std::move(impressao))
    , cdsAnexo3_Rec(QStringLiteral("cdsAnexo3_Rec"))
    , cdsAnexo3_RecFonte(QStringLiteral("cdsAnexo3_RecFonte"))
    , cdsAnexo3_Desp(QStringLiteral("cdsAnexo3_Desp"))
{ }

TotaisAnexo3 TdmRelSaude::calculaAnexo3()
{
    const QString anexo = QStringLiteral("S");
    abre(cdsAnexo3_Rec, sql().getSQLReceita_Anexos(periodo(), anexo));
    abre(cdsAnexo3_RecFonte, sql().getSQLReceitaFonte_Anexos(periodo(), anexo));
    abre(cdsAnexo3_Desp, AnexoSql::getSQLDespesa_Anexos(periodo(), anexo));
    TotaisAnexo3 totais;
    totais.receita = {soma(cdsAnexo3_Rec, u"TOTALREC"), somaExata(cdsAnexo3_Rec, u"PERC"),
                      soma(cdsAnexo3_RecFonte, u"TOTALREC")};
    const Decimal gastosAposen = valor(AnexoSql::getSQLGastosComAposentadorias(periodo()));
    const Decimal despLiqRendiASPS
            = valor(AnexoSql::getSQLDespesaLiqComRendimentos(periodo(), anexo));
    // The revenue subtotal is passed as the base, so totais.receita must be filled before this
    // call.
    totais.despesa = DespesaSaude::calcula(soma(cdsAnexo3_Desp, u"VALORLIQ"), gastosAposen,
                                           despLiqRendiASPS, totais.receita.subtotal);
    return totais;
}

void TdmRelSaude::imprimeAnexo3()
{
    const TotaisAnexo3 totais = calculaAnexo3();
    ClientDataSetPipeline receita(cdsAnexo3_Rec);
    ClientDataSetPipeline fonte(cdsAnexo3_RecFonte);
    ClientDataSetPipeline despesaPipeline(cdsAnexo3_Desp);
    // The revenue dataset drives the report, while the by-resource and expense lists print in
    // nested blocks; calculaAnexo3 has opened all three.
    Report relAnexo3(&receita);
    AnexoLayout::cabecalho(relAnexo3, cabecalho(tituloAnexo3));
    AnexoLayout::receita(
            relAnexo3,
            {QStringLiteral("BASE DE CÁLCULO CONSTITUCIONAL DA RECEITA DO ASPS, A PARTIR DAS "
                            "CONTAS"),
             QStringLiteral("TOTAL I - BASE DA RECEITA DA SAÚDE (ASPS) - 15% DA RECEITA"),
             QStringLiteral("BASE DE CÁLCULO CONSTITUCIONAL DA RECEITA DA SAÚDE (ASPS) A PARTIR "
                            "DOS RECURSOS VINCULADOS")},
            totais.receita.subtotal, totais.receita.totalI, &fonte, totais.receita.totalII);
    SubReport despesa = AnexoLayout::despesa(
            QStringLiteral("despesa"), &despesaPipeline,
            QStringLiteral("CÁLCULO DA DESPESA CONSTITUCIONAL COM SAÚDE (ASPS), POR RECURSO "
                           "VINCULADO"));
    // The deduction block goes in the subreport's summary so it prints once, after every expense
    // row. The subreport is then attached to the main report's summary, after the revenue.
    blocoDespesa(despesa.section().summary(), totais.despesa);
    relAnexo3.section().summary().addSubReport(despesa);
    imprime(relAnexo3);
}
