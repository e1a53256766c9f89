/*
 * Builds the personnel-expense print as bands measured in millimetres against a 197.3 mm page. The
 * page header holds the logo, the page number, the entity, the title and the period. Below it come
 * three sub-reports, one per pipeline: the expense lines, the RCL row, and the limits with their
 * percentage. The constructor adds the logo pipeline, then the header, then the three tables in
 * the order they print. The expense rows turn bold by emphasised(), which reads CODIGO from the
 * rel dataset given to the constructor, so the bold follows that dataset's current row.
 */
#include "Rgf1EnteReport.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Box.h"
#include "platform/report/DataField.h"
#include "platform/report/ImageElement.h"
#include "platform/report/Label.h"
#include "platform/report/Line.h"
#include "platform/report/Memo.h"
#include "platform/report/SubReport.h"
#include "platform/report/SystemVariable.h"

namespace {

constexpr double pageWidthMm = 197.3;
constexpr double valueLeftMm = 140;
constexpr double valueWidthMm = 30;
// The percentage column starts right where the value column ends: 140 + 30 = 170 mm.
constexpr double percLeftMm = valueLeftMm + valueWidthMm;
constexpr double rowMm = 5;
constexpr double titleMm = 7;
constexpr double memoTopMm = 0.5;
const QString logoPipeline = QStringLiteral("Logotipo");
// A positive and a negative section, each with grouped thousands and two decimals.
const QString formato = QStringLiteral("#,0.00;-#,0.00");

Label text(const QString &caption, const QRectF &geometry, bool bold, double size)
{
    return Label::styled(caption, geometry, size, bold);
}

// Spans the whole page width at 12 pt bold and is named so the label can be found by name; the
// header stacks three of these at tops 12, 19 and 26, each 6 mm tall.
Label centred(const QString &caption, const QString &name, double top)
{
    Label label = Label::styled(caption, QRectF(0, top, pageWidthMm, 6), 12, true,
                                Qt::AlignHCenter | Qt::AlignVCenter);
    label.setName(name);
    return label;
}

DataField amount(const QString &field, double left, double top, double height)
{
    // One millimetre narrower than its column, which leaves a gap before the next column.
    DataField value(field, QRectF(left, top, valueWidthMm - 1, height));
    value.setDisplayFormat(formato);
    value.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return value;
}

// "Descrição", "Valor Contábil" and, for the limits, "%" over a box.
void titles(Band &band, bool withPercentage)
{
    band.setHeightMm(titleMm);
    band.add(Box(QRectF(0, 0, pageWidthMm, titleMm)));
    band.add(text(QStringLiteral("Descrição"), QRectF(1, 0.5, valueLeftMm, 6), true, 12));
    // Starts 10 mm left of the value column and is 39 mm wide, so its right edge is at 169 mm, the
    // same as the amount fields (140 + 29); right-aligned, heading and amounts line up.
    Label valor = text(QStringLiteral("Valor Contábil"),
                       QRectF(valueLeftMm - 10, 0.5, valueWidthMm + 9, 6), true, 12);
    valor.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    band.add(valor);
    if (withPercentage) {
        // The "%" heading ends at 170 + 26 = 196 mm.
        Label perc = text(QStringLiteral("%"), QRectF(percLeftMm, 0.5, 26, 6), true, 12);
        perc.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        band.add(perc);
    }
}

// A boxed row: caption, amount and, for the limits, the percentage.
void boxedRow(Band &band, bool bold, bool withPercentage)
{
    band.setHeightMm(rowMm);
    band.add(Box(QRectF(0, 0, pageWidthMm, rowMm)));
    DataField descricao(QStringLiteral("DESCRICAO"), QRectF(1, 0, valueLeftMm - 2, rowMm));
    descricao.setBold(bold);
    band.add(descricao);
    DataField valor = amount(QStringLiteral("VALOR"), valueLeftMm, 0, rowMm);
    valor.setBold(bold);
    band.add(valor);
    // Moved 3 mm left so this 29 mm field also ends at 196 mm, under the right-aligned "%"
    // heading.
    if (withPercentage)
        band.add(amount(QStringLiteral("PERC"), percLeftMm - 3, 0, rowMm));
}

} // namespace

// m_rel is kept by reference and read while rows print, so the dataset must outlive the report.
Rgf1EnteReport::Rgf1EnteReport(ClientDataSet &rel, const Pipelines &pipelines, bool showLogo,
                               const QString &entidade, const QString &periodo)
    : m_rel(rel)
{
    m_report.setTitle(QStringLiteral("ANEXO II - DEMONSTRATIVO DA DESPESA COM PESSOAL"));
    m_report.addPipeline(logoPipeline, pipelines.logotipo);
    addHeader(showLogo, entidade, periodo);
    addExpenses(pipelines.rel);
    addRcl(pipelines.rcl);
    addLimits(pipelines.limites);
}

bool Rgf1EnteReport::emphasised(int codigo)
{
    // Only these six codes print bold; any other code, including 0 or a negative one, prints
    // plain.
    return codigo == 1 || codigo == 2 || codigo == 35 || codigo == 40 || codigo == 50
           || codigo == 52;
}

void Rgf1EnteReport::addHeader(bool showLogo, const QString &entidade, const QString &periodo)
{
    Band &header = m_report.pageHeader();
    // 40 mm holds the 22 mm logo, the three captions from 12 to 32 mm and the double rule at 34
    // and 34.8 mm.
    header.setHeightMm(40);
    ImageElement logo(QRectF(0, 0, 22, 22));
    logo.setField(logoPipeline, QStringLiteral("LOGO"));
    // The logo element is always added and only hidden, so the other header elements keep their
    // places either way.
    logo.setVisible(showLogo);
    header.add(logo);
    SystemVariable page(SystemVariable::PageNumber, QRectF(pageWidthMm - 30, 0, 30, 5));
    page.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header.add(page);
    header.add(centred(entidade, QStringLiteral("lblEntidade"), 12));
    header.add(centred(QStringLiteral("ANEXO II - DEMONSTRATIVO DA DESPESA COM PESSOAL"),
                       QStringLiteral("lblTitulo"), 19));
    header.add(centred(periodo, QStringLiteral("lblPeriodo"), 26));
    header.add(Line(QRectF(0, 34, pageWidthMm, 0)));
    header.add(Line(QRectF(0, 34.8, pageWidthMm, 0)));
}

// The three tables print once each, one below the other.
void Rgf1EnteReport::addExpenses(ReportPipeline *pipeline)
{
    SubReport expenses(QStringLiteral("SubRel"), pipeline);
    titles(expenses.section().title(), false);
    Band &detail = expenses.section().detail();
    detail.setHeightMm(rowMm);
    // A description longer than its column wraps and the row grows, rather than being cut. Its
    // first line sits level with the amount, centred in the row.
    Memo descricao(QRectF(1, memoTopMm, valueLeftMm - 2, rowMm - memoTopMm));
    descricao.setField(QString(), QStringLiteral("DESCRICAO"));
    descricao.setName(QStringLiteral("txDescricao"));
    descricao.setFontSize(10);
    detail.add(descricao);
    DataField valor = amount(QStringLiteral("VALOR"), valueLeftMm, 0, rowMm);
    valor.setName(QStringLiteral("txValor"));
    valor.setFontSize(10);
    detail.add(valor);
    // Runs before each detail row and sets bold both on and off for every row, so a plain row that
    // follows a bold one is reset.
    detail.setBeforePrint([this](Band &band) {
        const bool bold = emphasised(m_rel.FieldByName(u"CODIGO").AsInteger());
        band.elementAs<Memo>(QStringLiteral("txDescricao"))->setBold(bold);
        band.elementAs<DataField>(QStringLiteral("txValor"))->setBold(bold);
    });
    // All three sub-reports go into the main report's title section, in this order, so each table
    // prints once, one below the other.
    m_report.section().title().addSubReport(expenses);
}

void Rgf1EnteReport::addRcl(ReportPipeline *pipeline)
{
    SubReport rcl(QStringLiteral("SubRCL"), pipeline);
    // The 2 mm title band only spaces the RCL row from the table above; it has no headings.
    rcl.section().title().setHeightMm(2);
    boxedRow(rcl.section().detail(), true, false);
    m_report.section().title().addSubReport(rcl);
}

void Rgf1EnteReport::addLimits(ReportPipeline *pipeline)
{
    SubReport limites(QStringLiteral("SubLimites"), pipeline);
    titles(limites.section().title(), true);
    boxedRow(limites.section().detail(), false, true);
    m_report.section().title().addSubReport(limites);
}
