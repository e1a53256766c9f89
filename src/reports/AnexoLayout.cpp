/*
 * Provides the shared layout blocks of the annex reports, placed in millimetres on the width
 * larguraMm. cabecalho builds the page header. tabela builds a subreport from a column list
 * through titulos (heading and column captions) and detalhe (data fields), and closes its summary
 * with a rule. linha, legenda, colunas and aplicacao add one-line regions to a band. Every value
 * cell is printed with formatoValor and, through setNumber, also carries the raw number. receita
 * and despesa combine these blocks into the column sets the education annexes share.
 */
#include "reports/AnexoLayout.h"

#include "platform/report/Band.h"
#include "platform/report/DataField.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/ImageElement.h"
#include "platform/report/Label.h"
#include "platform/report/Line.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"
#include "platform/report/SystemVariable.h"

namespace {

constexpr double lineMm = 4.5;
// Total lines put their value in the rightmost 35 mm, and the caption takes the rest of the width.
constexpr double valueWidthMm = 35;

Label label(const QString &text, double left, double top, double width, bool bold = false)
{
    Label element(text, QRectF(left, top, width, lineMm));
    element.setBold(bold);
    return element;
}

Label amount(const QString &text, double left, double top, double width, bool bold = false)
{
    Label element = label(text, left, top, width, bold);
    element.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return element;
}

// An amount printed in the house format and kept as a number for the spreadsheet.
Label value(const Decimal &number, double left, double width, bool bold)
{
    // The printed text and the number come from the same Decimal, so the cell's display and its
    // numeric value agree.
    Label element = amount(AnexoLayout::texto(number), left, 0, width, bold);
    element.setNumber(number.toDouble());
    return element;
}

Region stackedLine(const QList<ReportElement> &elements)
{
    // A region with no name and the height of one line; the elements in it keep their own left
    // positions.
    Region region(QString(), lineMm);
    for (const ReportElement &element : elements)
        region.add(element);
    return region;
}

} // namespace

void AnexoLayout::cabecalho(Report &report, const AnexoCabecalho &textos)
{
    report.setTitle(textos.titulo);
    Band &header = report.pageHeader();
    // 36 mm in all: double rule at 0 and 0.8, a 22 mm logo at 2, name at 3, address at 8, CNPJ at
    // 12.5, title at 25, period at 30 and a closing rule at 35.5.
    header.setHeightMm(36);
    header.add(Line(QRectF(0, 0, larguraMm, 0)));
    header.add(Line(QRectF(0, 0.8, larguraMm, 0)));
    ImageElement logo(QRectF(0, 2, 22, 22));
    logo.setField(QStringLiteral("Logotipo"), QStringLiteral("LOGO"));
    // The logo element is always added, only hidden when mostraLogo is false, so the texts start
    // at 25 mm either way.
    logo.setVisible(textos.mostraLogo);
    header.add(logo);
    SystemVariable page(SystemVariable::PageNumberOfCount, QRectF(larguraMm - 30, 2, 30, lineMm));
    page.setPattern(QStringLiteral("Página %1 de %2"));
    page.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header.add(page);
    Label nome = label(textos.nome, 25, 3, 140, true);
    nome.setFontSize(10);
    header.add(nome);
    header.add(label(textos.endereco, 25, 8, 140));
    header.add(label(QStringLiteral("CNPJ: ") + textos.cnpj, 25, 12.5, 140));
    Label titulo = label(textos.titulo, 0, 25, larguraMm, true);
    titulo.setAlignment(Qt::AlignCenter);
    titulo.setFontSize(9);
    header.add(titulo);
    Label periodo = label(textos.periodo, 0, 30, larguraMm);
    periodo.setAlignment(Qt::AlignCenter);
    header.add(periodo);
    header.add(Line(QRectF(0, 35.5, larguraMm, 0)));
}

void AnexoLayout::titulos(Band &band, const QString &titulo, const QList<AnexoColuna> &colunas)
{
    // Three lines: heading at 1 mm, column captions at 9 mm and the rule at 13.5 mm.
    band.setHeightMm(3 * lineMm);
    Label heading = label(titulo, 0, 1, larguraMm, true);
    heading.setFontSize(7);
    heading.setAlignment(Qt::AlignCenter);
    band.add(heading);
    double left = 0;
    // Each column starts where the previous one ended; for colunasContas that is 0, 42 and 162 mm.
    // Value columns are right-aligned.
    for (const AnexoColuna &coluna : colunas) {
        band.add(coluna.valor ? amount(coluna.titulo, left, 2 * lineMm, coluna.larguraMm, true)
                              : label(coluna.titulo, left, 2 * lineMm, coluna.larguraMm, true));
        left += coluna.larguraMm;
    }
    band.add(Line(QRectF(0, 3 * lineMm, larguraMm, 0)));
}

void AnexoLayout::detalhe(Band &band, const QList<AnexoColuna> &colunas)
{
    band.setHeightMm(lineMm);
    double left = 0;
    for (const AnexoColuna &coluna : colunas) {
        DataField field(coluna.campo, QRectF(left, 0, coluna.larguraMm, lineMm));
        if (coluna.valor) {
            field.setDisplayFormat(formatoValor);
            field.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        band.add(field);
        left += coluna.larguraMm;
    }
}

SubReport AnexoLayout::tabela(const QString &nome, ReportPipeline *pipeline, const QString &titulo,
                              const QList<AnexoColuna> &colunas)
{
    SubReport subReport(nome, pipeline);
    titulos(subReport.section().title(), titulo, colunas);
    detalhe(subReport.section().detail(), colunas);
    // The rule opens the summary, so totals added later by callers print beneath it.
    subReport.section().summary().add(Line(QRectF(0, 0, larguraMm, 0)));
    return subReport;
}

void AnexoLayout::linha(Band &band, const QString &legenda, const Decimal &valor, bool destaque)
{
    linha(band, legenda, texto(valor), valor, destaque);
}

// The printed text may differ from the number kept, as with a percentage printed with "%" while
// the cell keeps the bare value.
void AnexoLayout::linha(Band &band, const QString &legenda, const QString &textoValor,
                        const Decimal &valor, bool destaque)
{
    Label value = amount(textoValor, larguraMm - valueWidthMm, 0, valueWidthMm, destaque);
    value.setNumber(valor.toDouble());
    band.addRegion(stackedLine({label(legenda, 0, 0, larguraMm - valueWidthMm, destaque), value}));
}

void AnexoLayout::legenda(Band &band, const QString &texto)
{
    band.addRegion(stackedLine({label(texto, 0, 0, larguraMm, true)}));
}

void AnexoLayout::colunas(Band &band, const QString &tituloLegenda, const QString &tituloValor)
{
    band.addRegion(
            stackedLine({label(tituloLegenda, 0, 0, larguraMm - valueWidthMm, true),
                         amount(tituloValor, larguraMm - valueWidthMm, 0, valueWidthMm, true)}));
}

void AnexoLayout::aplicacao(Band &band, const Decimal &valorAplicado, const Decimal &percentual)
{
    // The two cells occupy the last 70 mm: a caption row, then a value row directly below each
    // caption.
    const double left = larguraMm - 2 * valueWidthMm;
    band.addRegion(
            stackedLine({amount(QStringLiteral("Valor Aplicado"), left, 0, valueWidthMm, true),
                         amount(QStringLiteral("% de Aplicação"), left + valueWidthMm, 0,
                                valueWidthMm, true)}));
    band.addRegion(stackedLine({value(valorAplicado, left, valueWidthMm, true),
                                value(percentual, left + valueWidthMm, valueWidthMm, true)}));
}

QString AnexoLayout::texto(const Decimal &valor)
{
    // Every amount printed by these blocks goes through this, so changing formatoValor changes all
    // of them.
    return DisplayFormat::number(valor, formatoValor);
}

void AnexoLayout::receita(Report &report, const TextosReceita &textos, const Decimal &subtotal,
                          const Decimal &totalI, ReportPipeline *fonte, const Decimal &totalII)
{
    // The accounts are one block whatever the records: its heading is the section's title and
    // its totals open the summary, so that over no records it prints too, with zero totals.
    const QList<AnexoColuna> contas = colunasContas();
    titulos(report.section().title(), textos.contas, contas);
    detalhe(report.section().detail(), contas);
    Band &summary = report.section().summary();
    summary.add(Line(QRectF(0, 0, larguraMm, 0)));
    linha(summary, QStringLiteral("SUBTOTAL"), subtotal, true);
    linha(summary, textos.totalI, totalI, true);
    SubReport recursos = tabela(
            QStringLiteral("recursos"), fonte, textos.recursos,
            {{QStringLiteral("Código F.R."), QStringLiteral("FONCODIGO"), 25, false},
             {QStringLiteral("Nome da Receita (2º Nível)"), QStringLiteral("NOME2"), 137, false},
             {QStringLiteral("Valor Arrecadado"), QStringLiteral("TOTALREC"), 35, true}});
    linha(recursos.section().summary(), QStringLiteral("TOTAL II"), totalII, true);
    report.section().summary().addSubReport(recursos);
}

SubReport AnexoLayout::despesa(const QString &nome, ReportPipeline *pipeline, const QString &titulo)
{
    return tabela(nome, pipeline, titulo,
                  {{QStringLiteral("Código F.R."), QStringLiteral("FONCODIGO"), 25, false},
                   {QStringLiteral("Subfunção"), QStringLiteral("SUBFUNCAO"), 137, false},
                   {QStringLiteral("Valor Liquidado"), QStringLiteral("VALORLIQ"), 35, true}});
}

QList<AnexoColuna> AnexoLayout::colunasContas()
{
    // Widths 42 + 120 + 35 = 197 mm; only Valor Arrecadado is a value column.
    return {{QStringLiteral("Código da Receita"), QStringLiteral("CODRE"), 42, false},
            {QStringLiteral("Nome da Receita"), QStringLiteral("NOMRE"), 120, false},
            {QStringLiteral("Valor Arrecadado"), QStringLiteral("TOTALREC"), 35, true}};
}
