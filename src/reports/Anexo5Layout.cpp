/*
 * Lays out annex V on a Report, in millimetres. meses adds a group on GRUPO: its header holds the
 * inciso VI heading and the two caption lines of columns A to D, and the report's detail band
 * holds one field per column. resumo fills the report summary with three subreports (revenue base,
 * councillors' pay and unpaid pay), whose totals arrive already computed in TotaisAnexo5. Columns
 * sit side by side from the left edge: the month column is mesMm wide and each value column
 * valorMm, so column n starts at mesMm + n × valorMm. The limit verification goes into the restos
 * subreport's summary, after TOTAL III.
 */
#include "reports/Anexo5Layout.h"

#include "reports/AnexoLayout.h"
#include "reports/TdmRelOutros.h"

#include "platform/report/Band.h"
#include "platform/report/DataField.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/Group.h"
#include "platform/report/Label.h"
#include "platform/report/Line.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"

namespace {

// The height of one printed line; rows are placed at multiples of it, for example the first
// caption line at 2 × 4.5 = 9 mm.
constexpr double lineMm = 4.5;
// Month column plus four value columns span 25 + 4 × 43 = 197 mm, the same sum as the AnexoLayout
// column sets (42 + 120 + 35).
constexpr double mesMm = 25;
constexpr double valorMm = 43;

// A bold 6-point caption one line high; right selects right alignment, used for the value columns.
Label caption(const QString &text, double left, double top, double width, bool right)
{
    Label element(text, QRectF(left, top, width, lineMm));
    element.setBold(true);
    element.setFontSize(6);
    element.setAlignment(right ? Qt::AlignRight | Qt::AlignVCenter
                               : Qt::AlignLeft | Qt::AlignVCenter);
    return element;
}

// The two caption lines over columns A to D.
void titulosMeses(Band &band, const QString &faixa)
{
    const QStringList primeira {QStringLiteral("Subsídio Dep. Estadual RS (A)"),
                                QStringLiteral("Subsídio Máximo Vereador (B)"),
                                QStringLiteral("Subsídio Fixado - Vereador / 13º"),
                                QStringLiteral("Excesso ao Subsídio Máximo (D)")};
    // Paired by index with primeira; an empty entry gives that column a single caption line, which
    // is the case for column A only, and faixa fills column B's second line.
    const QStringList segunda {QString(), faixa, QStringLiteral("subsídio (C)"),
                               QStringLiteral("[C > B]")};
    band.add(caption(QStringLiteral("Mês"), 0, 2 * lineMm, mesMm, false));
    for (int column = 0; column < primeira.size(); ++column) {
        // For example, column C (index 2) starts at 25 + 2 × 43 = 111 mm.
        const double left = mesMm + column * valorMm;
        band.add(caption(primeira[column], left, 2 * lineMm, valorMm, true));
        if (segunda[column].isEmpty())
            continue;
        Label segundaLinha = caption(segunda[column], left, 3 * lineMm, valorMm, true);
        segundaLinha.setContinuesAbove(true);
        band.add(segundaLinha);
    }
}

void detalheMeses(Band &band)
{
    band.setHeightMm(lineMm);
    band.add(DataField(QStringLiteral("MES"), QRectF(0, 0, mesMm, lineMm)));
    // Same order as the captions A to D; each value is printed with AnexoLayout::formatoValor and
    // right-aligned.
    const QStringList campos {
            QStringLiteral("SUBS_DEP_ESTADUAL"), QStringLiteral("SUBS_MAX_VEREADOR"),
            QStringLiteral("SUBS_FIX_VEREADOR"), QStringLiteral("EXCESSO_SUBS_MAX")};
    for (int column = 0; column < campos.size(); ++column) {
        DataField field(campos[column], QRectF(mesMm + column * valorMm, 0, valorMm, lineMm));
        field.setDisplayFormat(AnexoLayout::formatoValor);
        field.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        band.add(field);
    }
}

QList<AnexoColuna> colunasDespesa()
{
    // Widths 40 + 122 + 35 = 197 mm; only Valor Liquidado is a value column.
    return {{QStringLiteral("Natureza da Despesa"), QStringLiteral("CATECSUB"), 40, false},
            {QStringLiteral("Especificação"), QStringLiteral("NOME"), 122, false},
            {QStringLiteral("Valor Liquidado"), QStringLiteral("TOTALLIQ"), 35, true}};
}

// The revenue base: the lines under their type's title, SUBTOTAL, the FUNDEB loss and total I.
SubReport receita(ReportPipeline *pipeline, const TotaisAnexo5 &totais)
{
    SubReport receita = AnexoLayout::tabela(
            QStringLiteral("receita"), pipeline,
            QStringLiteral("RECEITA DO MUNICÍPIO - BASE DE CÁLCULO DO INCISO VII DO ARTIGO 29 DA "
                           "CF"),
            AnexoLayout::colunasContas());
    // A group on TIPO whose header prints TIPO_TITULO in bold across the full width.
    Group tipo(QStringLiteral("TIPO"));
    tipo.header().setHeightMm(lineMm);
    DataField titulo(QStringLiteral("TIPO_TITULO"), QRectF(0, 0, AnexoLayout::larguraMm, lineMm));
    titulo.setBold(true);
    tipo.header().add(titulo);
    receita.section().addGroup(tipo);
    // The three totals are values taken from totais, not sums of the printed records.
    Band &summary = receita.section().summary();
    AnexoLayout::linha(summary, QStringLiteral("SUBTOTAL"), totais.totalRec, true);
    AnexoLayout::linha(summary, QStringLiteral("(+) Perda com o FUNDEB"), totais.perdaFUNDEB);
    AnexoLayout::linha(summary, QStringLiteral("TOTAL I - RECEITA TOTAL DO MUNICÍPIO"),
                       totais.receitaTotal, true);
    return receita;
}

SubReport despesa(const QString &nome, ReportPipeline *pipeline, const QString &titulo,
                  const QString &total, const Decimal &valor)
{
    // Settled pay and unpaid pay share one column set and differ only in data, heading and the
    // bold total line.
    SubReport despesa = AnexoLayout::tabela(nome, pipeline, titulo, colunasDespesa());
    AnexoLayout::linha(despesa.section().summary(), total, valor, true);
    return despesa;
}

void limite(Band &band, const TotaisAnexo5 &totais)
{
    // Labelled II + III, but the value is totais.remuneracao as given; nothing is added here.
    AnexoLayout::linha(band, QStringLiteral("TOTAL DA REMUNERAÇÃO DOS VEREADORES (II + III)"),
                       totais.remuneracao, true);
    AnexoLayout::legenda(band, QStringLiteral("VERIFICAÇÃO DO LIMITE LEGAL CONFORME DISPOSTO NO "
                                              "INCISO VII DO ARTIGO 29 DA CF"));
    AnexoLayout::linha(band, QStringLiteral("Receita Total do Município"), totais.receitaTotal);
    AnexoLayout::linha(band,
                       QStringLiteral("Limite Legal - inciso VII do art. 29 da Constituição "
                                      "Federal (5% s/ Receita Total do Município) "),
                       totais.limite);
    AnexoLayout::linha(band, QStringLiteral("Total da Remuneração dos Vereadores"),
                       totais.remuneracao);
    // The value is already a percentage: the "%" is only appended.
    AnexoLayout::linha(band,
                       QStringLiteral("Percentual Total da Remuneração de Vereadores sobre a "
                                      "Receita Total do Município"),
                       DisplayFormat::number(totais.percentual, QStringLiteral("0.00"))
                               + QLatin1Char('%'),
                       totais.percentual);
}

} // namespace

void Anexo5Layout::meses(Report &report, const QString &faixa)
{
    Group grupo(QStringLiteral("GRUPO"));
    grupo.setKeepTogether(true);
    Band &header = grupo.header();
    // Four lines plus 0.5 mm: heading at 1 mm, captions at 9 and 13.5 mm, and the closing rule at
    // 4 × 4.5 + 0.5 = 18.5 mm.
    header.setHeightMm(4 * lineMm + 0.5);
    Label heading(QStringLiteral("VERIFICAÇÃO DO LIMITE LEGAL CONFORME DISPOSTO NO INCISO VI DO "
                                 "ARTIGO 29 DA CF"),
                  QRectF(0, 1, AnexoLayout::larguraMm, lineMm));
    heading.setBold(true);
    heading.setFontSize(7);
    heading.setAlignment(Qt::AlignCenter);
    header.add(heading);
    titulosMeses(header, faixa);
    header.add(Line(QRectF(0, 4 * lineMm + 0.5, AnexoLayout::larguraMm, 0)));
    // A 1 mm footer with a rule at its middle closes each group.
    grupo.footer().setHeightMm(1);
    grupo.footer().add(Line(QRectF(0, 0.5, AnexoLayout::larguraMm, 0)));
    report.section().addGroup(grupo);
    // The fields go into the report's own detail band, so each record of the report's data prints
    // one month row.
    detalheMeses(report.section().detail());
}

void Anexo5Layout::resumo(Report &report, const PipelinesAnexo5 &pipelines,
                          const TotaisAnexo5 &totais)
{
    Band &summary = report.section().summary();
    summary.addSubReport(receita(pipelines.receita, totais));
    summary.addSubReport(despesa(QStringLiteral("despesa"), pipelines.despesa,
                                 QStringLiteral("REMUNERAÇÃO DOS VEREADORES"),
                                 QStringLiteral("TOTAL II - CONTAS DE DESPESA"),
                                 totais.totalDespesa));
    // Built first and added last, because the limit block has to be appended to its summary before
    // it is handed to the report.
    SubReport restos = despesa(QStringLiteral("restos"), pipelines.restos,
                               QStringLiteral("RESTOS A PAGAR NÃO PROCESSADOS"),
                               QStringLiteral("TOTAL III - RESTOS A PAGAR NÃO PROCESSADOS"),
                               totais.totalRestos);
    // The last total and the verification of the limit read as one block.
    limite(restos.section().summary(), totais);
    // TOTAL III and the verification lines that follow it are kept on one page.
    restos.section().summary().setKeepTogether(true);
    summary.addSubReport(restos);
}
