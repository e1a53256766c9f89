/*
 * Lays out the landscape RREO annex III report in its constructor, from a copy of the adjustments.
 * The page header carries the titles, period, unit and green heading strip. A group per
 * TIPO_IMPRESSAO holds detail rows of description, twelve month amounts, total and forecast. The
 * page footer carries the erratum, and the summary the note and signature regions. Visibility is
 * fixed at construction, except in the detail band's before-print handler. That handler reads
 * CODIGO and FILTRO from the current record of the receita data set to hide rows or shade sum
 * rows.
 */
#include "Rreo3ModuloReport.h"

#include "reports/AssinaturaStn.h"
#include "reports/LineTableMonths.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/DataField.h"
#include "platform/report/ImageElement.h"
#include "platform/report/Label.h"
#include "platform/report/Line.h"
#include "platform/report/Memo.h"
#include "platform/report/ShadedStrip.h"

#include <QPageLayout>

namespace {

// A4 landscape width of 297 mm less a 6.35 mm margin on each side: 284.3 mm.
constexpr double pageWidthMm = 297 - 2 * 6.35;
constexpr double descricaoMm = 62;
constexpr double mesMm = 15.5;
// 62 + 12 × 15.5 = 248 mm, where the total column starts; 36.3 mm remain for the total and the
// forecast.
constexpr double totalLeftMm = descricaoMm + 12 * mesMm;
constexpr double rowMm = 4;
constexpr double headingTopMm = 28;
constexpr double headingMm = 13;
constexpr double amountPt = 6;
const QColor green(0xC6, 0xE0, 0xB4);
const QColor silver(0xC0, 0xC0, 0xC0);
const QString formato = QStringLiteral("#,0.00;-#,0.00");

// Widths of the total column and its strip: with the forecast beside it, or alone (SP).
double totalMm(bool colunasSp)
{
    // On SP the 34 mm total fills most of a 36 mm strip that reaches 284 mm. Otherwise the 18 mm
    // total sits in a 19 mm strip, and the forecast takes 267 to 284.3 mm.
    return colunasSp ? 34 : 18;
}

double stripMm(bool colunasSp)
{
    return colunasSp ? 36 : 19;
}

Label text(const QString &caption, const QRectF &geometry, bool bold, double size,
           Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignVCenter)
{
    return Label::styled(caption, geometry, size, bold, alignment);
}

Label centred(const QString &caption, double top, bool bold)
{
    return text(caption, QRectF(0, top, pageWidthMm, 4), bold, 8);
}

DataField amount(const QString &field, double left, double width)
{
    // The field is half a millimetre narrower than its column, which leaves a gap before the next
    // column's text.
    DataField value(field, QRectF(left, 0, width - 0.5, rowMm));
    value.setName(field);
    value.setDisplayFormat(formato);
    value.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value.setFontSize(amountPt);
    return value;
}

// Heading lines stacked in one column of the green strip.
void stacked(Band &band, const QStringList &lines, double left, double width, double top)
{
    // Each line gets an equal share of the 13 mm strip: three lines get about 4.33 mm each, two
    // get 6.5 mm.
    const double lineMm = headingMm / lines.size();
    for (qsizetype index = 0; index < lines.size(); ++index) {
        Label line = text(lines.at(index), QRectF(left, top + index * lineMm, width, lineMm), true,
                          amountPt);
        line.setContinuesAbove(index > 0);
        band.add(line);
    }
}

} // namespace

Rreo3ModuloReport::Rreo3ModuloReport(ClientDataSet &receita, ReportPipeline &ppDBReceita,
                                     ReportPipeline &ppDBPARAM, const Rreo3ModuloAjustes &ajustes)
    : m_receita(receita)
    , m_ajustes(ajustes)
    , m_report(&ppDBReceita)
{
    m_report.setTitle(QStringLiteral("DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA"));
    m_report.pageSetup().orientation = QPageLayout::Landscape;
    // The signature regions added in addSummary come from AssinaturaStn, and the parameter
    // pipeline is registered under that class's pipeline name.
    m_report.addPipeline(AssinaturaStn::pipeline, &ppDBPARAM);
    addHeader();
    addGroup();
    addDetail();
    addFooter();
    addSummary();
}

void Rreo3ModuloReport::addHeader()
{
    Band &header = m_report.pageHeader();
    // 28 + 13 + 0.5 = 41.5 mm: the titles fill the first 28 mm, the headings take 13 mm, and their
    // closing line sits at 41 mm.
    header.setHeightMm(headingTopMm + headingMm + 0.5);
    ImageElement brasao(QRectF(0, 0, 18, 18));
    brasao.setName(QStringLiteral("ppImageBrasao"));
    brasao.setField(QString(), QStringLiteral("LOGO"));
    // The image is always added and only hidden without a coat of arms, so the header's layout
    // stays the same either way.
    brasao.setVisible(m_ajustes.brasao);
    header.add(brasao);
    header.add(centred(m_ajustes.cliente, 0, true));
    header.add(centred(QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"), 4.5, false));
    header.add(centred(QStringLiteral("DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA"), 9, true));
    header.add(centred(QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"), 13.5, false));
    // The titles are stacked 4.5 mm apart from 0 to 18 mm. The annex reference and the unit share
    // the 23 mm line at opposite edges.
    header.add(centred(m_ajustes.periodo, 18, false));
    header.add(text(QStringLiteral("RREO – ANEXO 3 (LRF, Art. 53, inciso I)"),
                    QRectF(0, 23, 100, 4), false, 7, Qt::AlignLeft | Qt::AlignVCenter));
    header.add(text(m_ajustes.unidade, QRectF(pageWidthMm - 60, 23, 60, 4), false, 7,
                    Qt::AlignRight | Qt::AlignVCenter));
    addHeadings(header, headingTopMm);
}

void Rreo3ModuloReport::addHeadings(Band &header, double top)
{
    header.add(ShadedStrip(QRectF(0, top, pageWidthMm, headingMm), green));
    header.add(
            text(QStringLiteral("ESPECIFICAÇÃO"), QRectF(0, top, descricaoMm, headingMm), true, 7));
    header.add(text(QStringLiteral("EVOLUÇÃO DA RECEITA REALIZADA NOS ÚLTIMOS 12 MESES"),
                    QRectF(descricaoMm, top, 12 * mesMm, headingMm / 2), true, 7));
    // Column n starts at 62 + (n - 1) × 15.5 mm, e.g. column 12 at 232.5 mm. Its heading sits in
    // the strip's lower half, under the title that spans all twelve.
    for (int coluna = 1; coluna <= 12; ++coluna)
        header.add(text(m_ajustes.cabecalhos.at(coluna - 1),
                        QRectF(descricaoMm + (coluna - 1) * mesMm, top + headingMm / 2, mesMm,
                               headingMm / 2),
                        true, amountPt));
    const double width = stripMm(m_ajustes.colunasSp);
    // On SP one heading line spans the 36 mm strip. Otherwise three lines label the 19 mm total,
    // and two label the forecast in the remaining 284.3 - 248 - 19 = 17.3 mm.
    if (m_ajustes.colunasSp) {
        stacked(header, {QStringLiteral("TOTAL (ULTIMOS 12 MESES)")}, totalLeftMm, width, top);
    } else {
        stacked(header,
                {QStringLiteral("TOTAL"), QStringLiteral("(ÚLTIMOS"), QStringLiteral("12 MESES)")},
                totalLeftMm, width, top);
        stacked(header, {QStringLiteral("PREVISÃO"), QStringLiteral("ATUALIZADA")},
                totalLeftMm + width, pageWidthMm - totalLeftMm - width, top);
    }
    header.add(Line(QRectF(0, top + headingMm, pageWidthMm, 0)));
}

// The rows of one print style stay on one page; a thin line closes them.
void Rreo3ModuloReport::addGroup()
{
    Group group(QStringLiteral("TIPO_IMPRESSAO"));
    group.setKeepTogether(true);
    group.footer().setHeightMm(0.5);
    Line line(QRectF(0, 0.2, pageWidthMm, 0));
    line.setPenWidthMm(0.1);
    group.footer().add(line);
    m_report.section().addGroup(group);
}

void Rreo3ModuloReport::addDetail()
{
    Band &detail = m_report.section().detail();
    detail.setHeightMm(rowMm);
    // Starts hidden; the before-print handler finds it by the name ppShapeSombra to show it on SP
    // sum rows.
    ShadedStrip sombra(QRectF(0, 0, pageWidthMm, rowMm), silver);
    sombra.setName(QStringLiteral("ppShapeSombra"));
    sombra.setVisible(false);
    detail.add(sombra);
    const bool colunasSp = m_ajustes.colunasSp;
    detail.add(ShadedStrip(QRectF(totalLeftMm, 0, stripMm(colunasSp), rowMm), green));
    Memo descricao(QRectF(0.5, 0, descricaoMm - 1, rowMm));
    descricao.setField(QString(), QStringLiteral("DESCRICAO"));
    descricao.setFontSize(amountPt);
    detail.add(descricao);
    for (int coluna = 1; coluna <= 12; ++coluna)
        detail.add(
                amount(LineTableMonths::column(coluna), descricaoMm + (coluna - 1) * mesMm, mesMm));
    // Half a millimetre is added because amount takes half a millimetre off, so the field ends up
    // exactly 18 or 34 mm wide.
    detail.add(amount(QStringLiteral("TOTAL"), totalLeftMm, totalMm(colunasSp) + 0.5));
    if (!colunasSp) {
        const double forecastLeft = totalLeftMm + stripMm(colunasSp);
        // A vertical rule separates the forecast, which runs from 267 mm to the page edge.
        detail.add(Line(QRectF(forecastLeft, 0, 0, rowMm)));
        detail.add(amount(QStringLiteral("DOT_ATUAL"), forecastLeft, pageWidthMm - forecastLeft));
    }
    // Runs per row on m_receita's current record. A CODIGO in codigosOcultos hides the whole band.
    // On the SP layout, only rows whose FILTRO is "SOMA" get the grey shading.
    detail.setBeforePrint([this](Band &band) {
        const int codigo = m_receita.FieldByName(u"CODIGO").AsInteger();
        band.setVisible(!m_ajustes.codigosOcultos.contains(codigo));
        band.elementAs<ShadedStrip>(QStringLiteral("ppShapeSombra"))
                ->setVisible(m_ajustes.colunasSp
                             && m_receita.FieldByName(u"FILTRO").AsString() == u"SOMA");
    });
}

// Two source texts bound to no data (they print empty) and the erratum when there is one.
void Rreo3ModuloReport::addFooter()
{
    Band &footer = m_report.pageFooter();
    // 18 mm with an erratum: two 4 mm source lines, then the 10 mm erratum memo at 8 mm. Without
    // one, only the 8 mm of source lines.
    footer.setHeightMm(m_ajustes.errata ? 18 : 8);
    for (const QString &field : {QStringLiteral("FONTE_REL"), QStringLiteral("PORTARIA_REL")}) {
        DataField fonte(field, QRectF(0, field == u"FONTE_REL" ? 0 : 4, pageWidthMm, 4));
        fonte.setName(field);
        fonte.setPipelineName(QStringLiteral("-"));
        fonte.setFontSize(amountPt);
        footer.add(fonte);
    }
    Memo errata(QRectF(0, 8, pageWidthMm, 10));
    errata.setName(QStringLiteral("lblErrata"));
    // The placeholder "Errata" never prints, since the memo is hidden when there is no erratum.
    errata.setText(m_ajustes.errata.value_or(QStringLiteral("Errata")));
    errata.setBold(true);
    errata.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    errata.setStretches(false);
    errata.setVisible(m_ajustes.errata.has_value());
    footer.add(errata);
}

// The explanatory note, then the signature region of 5, 4 or 3 espacos.
void Rreo3ModuloReport::addSummary()
{
    Band &summary = m_report.section().summary();
    summary.setHeightMm(2);
    Region nota(QStringLiteral("ppRegionNota"), 10);
    nota.add(text(QStringLiteral("Nota Explicativa"), QRectF(0, 1, pageWidthMm, 4), true, 8,
                  Qt::AlignLeft | Qt::AlignVCenter));
    Memo memo(QRectF(0, 5, pageWidthMm, 5));
    memo.setName(QStringLiteral("ppMemoNota"));
    memo.setText(m_ajustes.nota.value_or(QString()));
    memo.setFontSize(7);
    nota.add(memo);
    // Hidden when the note was not asked for or none is registered.
    nota.setVisible(m_ajustes.nota.has_value());
    summary.addRegion(nota);
    const Rreo3Assinaturas &assinaturas = m_ajustes.assinaturas;
    // All three signature regions are built and only the one matching espacos shows, e.g. espacos
    // 4 shows ppRegionAssinatura4. Inside it, visivel decides which slots print.
    for (const int espacos : {5, 4, 3}) {
        Region regiao = AssinaturaStn::regiao(QStringLiteral("ppRegionAssinatura%1").arg(espacos),
                                              espacos, pageWidthMm, assinaturas.visivel);
        regiao.setVisible(espacos == assinaturas.espacos);
        summary.addRegion(regiao);
    }
}
