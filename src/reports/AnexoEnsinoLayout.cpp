#include "reports/AnexoEnsinoLayout.h"

#include "reports/AnexoLayout.h"
#include "reports/TdmRelEnsino.h"

#include "platform/report/Band.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"

namespace {

// SUBTOTAL I and the FUNDEB and yields lines down to TOTAL III.
void blocoDespesa(Band &band, const DespesaEnsino &despesa, const QString &rendimentos,
                  const QString &totalIII)
{
    // These lines go into a subreport's summary, so they follow its records, in the order added
    // here.
    AnexoLayout::linha(band, QStringLiteral("SUBTOTAL I"), despesa.subtotalI, true);
    // The FUNDEB line's caption comes with the totals as legendaFundeb rather than being fixed
    // here.
    AnexoLayout::linha(band, despesa.legendaFundeb, despesa.fundeb);
    AnexoLayout::linha(band, QStringLiteral("SUBTOTAL II"), despesa.subtotalII, true);
    AnexoLayout::linha(band, rendimentos, despesa.rendimentos);
    AnexoLayout::linha(band, QStringLiteral("SUBTOTAL III"), despesa.subtotalIII, true);
    // TOTAL III is a bold caption with no value; its value and percentage follow as the aplicacao
    // pair, using subtotalIII.
    AnexoLayout::legenda(band, totalIII);
    AnexoLayout::aplicacao(band, despesa.subtotalIII, despesa.percentual);
}

void anexo2Receita60(Report &report, const TotaisAnexo2 &totais, ReportPipeline *pipeline)
{
    // Uses the account columns CODRE, NOMRE and TOTALREC, with both totals taken from totais.
    SubReport receita60 = AnexoLayout::tabela(
            QStringLiteral("receita60"), pipeline,
            QStringLiteral("BASE DE CÁLCULO PARA APLICAÇÃO DOS 60% DOS RECURSOS DO FUNDEB"),
            AnexoLayout::colunasContas());
    Band &summary = receita60.section().summary();
    AnexoLayout::linha(summary, QStringLiteral("TOTAL IV"), totais.totalIV, true);
    AnexoLayout::linha(summary, QStringLiteral("BASE DA RECEITA - 60% DO RETORNO DO FUNDEB"),
                       totais.base60, true);
    report.section().summary().addSubReport(receita60);
}

void anexo2Despesa60(Report &report, const TotaisAnexo2 &totais, ReportPipeline *pipeline)
{
    // Uses the expense columns FONCODIGO, SUBFUNCAO and VALORLIQ; everything else is added to its
    // summary.
    SubReport despesa60 = AnexoLayout::despesa(
            QStringLiteral("despesa60"), pipeline,
            QStringLiteral("APLICAÇÃO DOS RECURSOS DO FUNDEB DESTINADA AO PAGAMENTO DOS "
                           "PROFISSIONAIS DO MAGISTÉRIO - EXERCÍCIO ATUAL"));
    Band &summary = despesa60.section().summary();
    AnexoLayout::linha(summary, QStringLiteral("TOTAL V"), totais.totalV, true);
    AnexoLayout::aplicacao(summary, totais.totalV, totais.percentualV);
    AnexoLayout::legenda(summary, QStringLiteral("BASE DE CÁLCULO DO SUPERÁVIT DO FUNDEB - "
                                                 "EXERCÍCIO ANTERIOR"));
    // A second column-heading row inside the summary introduces the previous-year lines.
    AnexoLayout::colunas(summary, QStringLiteral("Descrição"), QStringLiteral("Valor Contábil"));
    // The year is printed as a plain number; for example, 2023 gives "Rendimentos do FUNDEB -
    // Exercício de 2023".
    const QString ano = QString::number(totais.anoAnterior);
    AnexoLayout::linha(summary, QStringLiteral("Rendimentos do FUNDEB - Exercício de ") + ano,
                       totais.anterior.rendimentos);
    AnexoLayout::linha(summary, QStringLiteral("Plus do FUNDEB - Exercício de ") + ano,
                       totais.anterior.plus);
    AnexoLayout::linha(summary, QStringLiteral("TOTAL VI"), totais.anterior.totalVI, true);
    AnexoLayout::linha(summary,
                       QStringLiteral("LIMITE PARA APLICAÇÃO NO 1º TRIMESTRE DO EXERCÍCIO "
                                      "SEGUINTE: 5%"),
                       totais.anterior.limite, true);
    report.section().summary().addSubReport(despesa60);
}

void anexo2Superavit(Report &report, const TotaisAnexo2 &totais, ReportPipeline *pipeline)
{
    SubReport superavit = AnexoLayout::despesa(
            QStringLiteral("superavit"), pipeline,
            QStringLiteral("DESPESAS LIQUIDADAS COM RECURSOS DO SUPERÁVIT DO FUNDEB - "
                           "EXERCÍCIO ATUAL"));
    AnexoLayout::linha(superavit.section().summary(), QStringLiteral("TOTAL VII"), totais.totalVII,
                       true);
    report.section().summary().addSubReport(superavit);
}

} // namespace

void AnexoEnsinoLayout::anexo1(Report &report, const AnexoCabecalho &cabecalho,
                               const TotaisAnexo1 &totais, const Base &pipelines)
{
    AnexoLayout::cabecalho(report, cabecalho);
    AnexoLayout::receita(
            report,
            {QStringLiteral("BASE DE CÁLCULO CONSTITUCIONAL DA RECEITA DA EDUCAÇÃO (MDE+FUNDEB), "
                            "A PARTIR DAS CONTAS"),
             QStringLiteral("TOTAL I - BASE DA RECEITA EDUCAÇÃO (MDE+FUNDEB) - 25% DA RECEITA "
                            "AJUSTADA"),
             QStringLiteral("BASE DE CÁLCULO CONSTITUCIONAL DA RECEITA DA EDUCAÇÃO (MDE+FUNDEB) "
                            "A PARTIR DOS RECURSOS VINCULADOS")},
            totais.receita.subtotal, totais.receita.totalI, pipelines.fonte,
            totais.receita.totalII);
    SubReport despesa = AnexoLayout::despesa(
            QStringLiteral("despesa"), pipelines.despesa,
            QStringLiteral("CÁLCULO DA DESPESA CONSTITUCIONAL COM EDUCAÇÃO (MDE+FUNDEB), POR "
                           "RECURSO VINCULADO"));
    // The same block serves annex II, which passes only FUNDEB captions.
    blocoDespesa(despesa.section().summary(), totais.despesa,
                 QStringLiteral("(-) Despesa liquidada com rendimentos de aplicação financeira "
                                "da MDE e do FUNDEB"),
                 QStringLiteral("TOTAL III - GASTOS CONSTITUCIONAIS COM EDUCAÇÃO (MDE+FUNDEB)"));
    report.section().summary().addSubReport(despesa);
}

void AnexoEnsinoLayout::anexo2(Report &report, const AnexoCabecalho &cabecalho,
                               const TotaisAnexo2 &totais, const Base &pipelines,
                               const Fundeb &fundeb)
{
    AnexoLayout::cabecalho(report, cabecalho);
    AnexoLayout::receita(
            report,
            {QStringLiteral("BASE DE CÁLCULO CONSTITUCIONAL DA RECEITA DO FUNDEB, A PARTIR DAS "
                            "CONTAS"),
             QStringLiteral("TOTAL I - BASE DA RECEITA DO FUNDEB - 20% DA RECEITA AJUSTADA"),
             QStringLiteral("BASE DE CÁLCULO CONSTITUCIONAL DA RECEITA DO FUNDEB A PARTIR DOS "
                            "RECURSOS VINCULADOS")},
            totais.receita.subtotal, totais.receita.totalI, pipelines.fonte,
            totais.receita.totalII);
    SubReport despesa = AnexoLayout::despesa(
            QStringLiteral("despesa"), pipelines.despesa,
            QStringLiteral("CÁLCULO DA DESPESA CONSTITUCIONAL COM FUNDEB, POR RECURSO VINCULADO"));
    blocoDespesa(despesa.section().summary(), totais.despesa,
                 QStringLiteral("(-) Despesa liquidada com rendimentos de aplicação financeira "
                                "do FUNDEB"),
                 QStringLiteral("TOTAL III - GASTOS CONSTITUCIONAIS COM O FUNDEB"));
    report.section().summary().addSubReport(despesa);
    // The three FUNDEB blocks follow the main expense subreport and each other in this call order.
    anexo2Receita60(report, totais, fundeb.receita60);
    anexo2Despesa60(report, totais, fundeb.despesa60);
    anexo2Superavit(report, totais, fundeb.superavit);
}
