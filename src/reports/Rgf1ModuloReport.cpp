#include "Rgf1ModuloReport.h"

#include "reports/AssinaturaStn.h"

#include "platform/report/Box.h"
#include "platform/report/DataField.h"
#include "platform/report/Group.h"
#include "platform/report/ImageElement.h"
#include "platform/report/Label.h"
#include "platform/report/Line.h"
#include "platform/report/Memo.h"
#include "platform/report/SubReport.h"

namespace {

// Page geometry in millimetres. The description column is followed by twelve 15.5 mm months ending
// at 64 + 12 × 15.5 = 250 mm. Two final columns share the remaining 34.3 mm: (284.3 − 250) / 2 =
// 17.15 mm each.
constexpr double larguraMm = 284.3;
constexpr double descricaoMm = 64;
constexpr double mesMm = 15.5;
constexpr double colunaFinalMm = descricaoMm + 12 * mesMm;
constexpr double finalMm = (larguraMm - colunaFinalMm) / 2;
// Height of every detail row and the base font size; the signature fields and the erratum use one
// point more.
constexpr double linhaMm = 4;
constexpr double fonte = 6;
// Thousands separator and two decimals, with a leading minus for negatives.
const QString formato = QStringLiteral("#,0.00;-#,0.00");
const QString tituloRcl = QStringLiteral("APURAÇÃO DO CUMPRIMENTO DO LIMITE LEGAL");
const QString tituloTrajetoria
        = QStringLiteral("TRAJETÓRIA DE RETORNO AO LIMITE DA DESPESA TOTAL COM PESSOAL");

// Subreport and region names shared by the builders and the setters; the trajectory names are
// indexed by period count minus one.
const QString despesaNome = QStringLiteral("ppSubReport3");
const QString percentualNome = QStringLiteral("ppSubReport4");
const QString rclMensalNome = QStringLiteral("ppSubReport2");
const QString rclNome = QStringLiteral("ppSubReport1");
const std::array<QString, 3> trajetoriaNomes {QStringLiteral("ppSubReport5"),
                                              QStringLiteral("ppSubReport6"),
                                              QStringLiteral("ppSubReport7")};
const QString regiaoNotas = QStringLiteral("ppRegion1");
const QString regiaoNotaMes = QStringLiteral("ppRegionNotaMes");
const QString regiaoErrata = QStringLiteral("ppRegionErrata1");
const QString regiaoCinco = QStringLiteral("ppRegionAssinatura");
// The signature regions and their slot count.
const std::array<std::pair<QString, int>, 4> regioesAssinatura {{{QStringLiteral("ppRegAss2"), 4},
                                                                 {QStringLiteral("ppRegAss6"), 3},
                                                                 {QStringLiteral("ppRegAss7"), 2},
                                                                 {regiaoCinco, 5}}};

// Every fixed caption goes through here, so all share the report font size; by default a caption
// is plain, left-aligned and vertically centred.
Label rotulo(const QString &texto, const QRectF &geometria, bool negrito = false,
             Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    return Label::styled(texto, geometria, fonte, negrito, alinhamento);
}

// A caption with a name, so a setter can later find it and replace its text.
Label nomeado(const QString &nome, const QString &texto, const QRectF &geometria, bool negrito,
              Qt::Alignment alinhamento)
{
    Label label = rotulo(texto, geometria, negrito, alinhamento);
    label.setName(nome);
    return label;
}

// A caption of several lines, centred in its box.
Memo legenda(const QStringList &linhas, const QRectF &geometria)
{
    // With stretching off, the box keeps its given height however many lines the caption has.
    Memo memo(geometria);
    memo.setText(linhas.join(u'\n'));
    memo.setFontSize(fonte);
    memo.setBold(true);
    memo.setStretches(false);
    memo.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return memo;
}

DataField valor(const QString &campo, double left, double width, const QString &pipeline = {})
{
    // The field is 1 mm narrower than its slot, leaving a gap before the next column.
    DataField field(campo, QRectF(left, 0, width - 1, linhaMm));
    field.setDisplayFormat(formato);
    field.setFontSize(fonte);
    field.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field.setPipelineName(pipeline);
    return field;
}

Memo descricao(double width)
{
    // Starts 0.5 mm in and is 1 mm narrower than its column; reads DESCRICAO from the row.
    Memo memo(QRectF(0.5, 0, width - 1, linhaMm));
    memo.setField(QString(), QStringLiteral("DESCRICAO"));
    memo.setFontSize(fonte);
    return memo;
}

double mesLeft(int mes)
{
    // Month 1 starts at 64 mm and month 12 at 64 + 11 × 15.5 = 234.5 mm.
    return descricaoMm + (mes - 1) * mesMm;
}

// Description, the twelve months and further amount columns after them.
void linhaMeses(Band &band, const QStringList &finais)
{
    // MES1 to MES12 fill the month slots, and each name in finais takes the next final column.
    // With two names they sit at 250 and 267.15 mm, ending exactly at the page width.
    band.setHeightMm(linhaMm);
    band.add(descricao(descricaoMm));
    for (int mes = 1; mes <= 12; ++mes)
        band.add(valor(QStringLiteral("MES%1").arg(mes), mesLeft(mes), mesMm));
    for (qsizetype i = 0; i < finais.size(); ++i)
        band.add(valor(finais.at(i), colunaFinalMm + double(i) * finalMm, finalMm));
}

// The twelve month headings named prefix1 .. prefix12 (suffix after the number).
void titulosMeses(Band &band, const QString &prefixo, const QString &sufixo, double top,
                  double height)
{
    // Each heading reads "Valor" until setTitulosMeses replaces it; the names built here, such as
    // "MES1" or "mes1_rcl", are the ones it looks up.
    for (int mes = 1; mes <= 12; ++mes)
        band.add(nomeado(prefixo + QString::number(mes) + sufixo, QStringLiteral("Valor"),
                         QRectF(mesLeft(mes), top, mesMm, height), true, Qt::AlignCenter));
}

// The name of an element of signature slot n: "slot<n>_" and what it shows.
QString slotElemento(int n, const char *parte)
{
    // For n = 2 and "cpf" this gives "slot2_cpf". setAssinaturas rebuilds the same names from
    // partesSlot to hide a slot, so both must list the same parts.
    return QStringLiteral("slot%1_").arg(n) + QString::fromLatin1(parte);
}

// Every part a slot creates. A part missing from this list would stay visible when its slot is
// hidden.
const std::array<const char *, 4> partesSlot {"linha", "nome", "cpf", "cargo"};

// A signature slot: the line, name, CPF and office of signatory n.
void slotAssinatura(Region &region, int n, const QString &cpf, double left, double width)
{
    // The line is inset 4 mm on each side at 10 mm. The name, CPF and office fields follow at 11,
    // 15 and 19 mm, each 4 mm high and read from the signatures pipeline.
    Line line(QRectF(left + 4, 10, width - 8, 0));
    line.setName(slotElemento(n, "linha"));
    region.add(line);
    const auto campo = [&](const QString &nome, const char *parte, double top) {
        DataField field(nome, QRectF(left, top, width, 4));
        field.setName(slotElemento(n, parte));
        field.setPipelineName(AssinaturaStn::pipeline);
        field.setFontSize(fonte + 1);
        field.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        region.add(field);
    };
    campo(QStringLiteral("NOME%1").arg(n), "nome", 11);
    campo(cpf, "cpf", 15);
    campo(QStringLiteral("CARGO%1").arg(n), "cargo", 19);
}

Region regiaoAssinaturas(const QString &nome, int vagas)
{
    // The region is 26 mm high and the page width is split evenly: four slots are 284.3 / 4 ≈
    // 71.08 mm each. Only ppRegAss2 starts visible, so it is the region printed if setAssinaturas
    // is never called.
    Region region(nome, 26);
    const double width = larguraMm / vagas;
    for (int n = 1; n <= vagas; ++n)
        slotAssinatura(region, n, AssinaturaStn::campoCpf(n), (n - 1) * width, width);
    region.setVisible(nome == u"ppRegAss2");
    return region;
}

DataField texto(const QString &campo, const QRectF &geometria)
{
    // Centred text for the trajectory columns; unlike valor, it sets no number format.
    DataField field(campo, geometria);
    field.setFontSize(fonte);
    field.setAlignment(Qt::AlignCenter);
    return field;
}

// The column captions of the trajectory table, three per period.
const std::array<QStringList, 9> colunasTrajetoria {
        QStringList {QStringLiteral("Limite Máximo"), QStringLiteral("( a )")},
        {QStringLiteral("%  TPD"), QStringLiteral("( b )")},
        {QStringLiteral("% Excedente"), QStringLiteral("( c ) = (b - a)")},
        {QStringLiteral("Redutor Mínimo de"), QStringLiteral("1/3 do Excedente"),
         QStringLiteral("( d )  = (1/3*c)")},
        {QStringLiteral("Limite"), QStringLiteral("(c) = (b - d)")},
        {QStringLiteral("%  TPD"), QStringLiteral("( f )")},
        {QStringLiteral("Redutor Residual"), QStringLiteral("( g ) = ( f - a )")},
        {QStringLiteral("Limite"), QStringLiteral("( h ) = ( a )")},
        {QStringLiteral("%  TPD"), QStringLiteral("( i )")}};
// The field of each column; the limit columns print a caption instead.
const std::array<const char *, 9> camposTrajetoria {"",      "DTP_E", "EXED", "RM",   "DTP_L",
                                                    "DTP_2", "RR",    "",     "DTP_3"};

// The trajectory table of one to three periods; the year and period labels of each period are
// NAno1/Qd1 for one period, 2 and 3 for two, 4 to 6 for three.
SubReport trajetoria(int periodos, ReportPipeline *pipeline)
{
    // Starts hidden, and setTrajetoria shows the table matching its period count. Label numbers
    // differ per table so all three can share the summary band without clashing: one period uses
    // 1, two use 2–3, three use 4–6.
    SubReport sub(trajetoriaNomes.at(periodos - 1), pipeline);
    sub.setVisible(false);
    const int primeiro = periodos == 1 ? 1 : (periodos == 2 ? 2 : 4);
    // Nine equal columns of 284.3 / 9 ≈ 31.59 mm, three per period; a table with fewer periods
    // leaves its right-hand columns empty.
    const double coluna = larguraMm / 9;
    Band &title = sub.section().title();
    title.setHeightMm(22);
    title.add(rotulo(tituloTrajetoria, QRectF(0, 0, larguraMm, 5), true, Qt::AlignCenter));
    Band &detail = sub.section().detail();
    detail.setHeightMm(linhaMm);
    // Columns with no field (the first and the eighth) get labels ppLMT1, ppLMT2 numbered within
    // this table, and setTrajetoria writes the maximum limit into them. One or two periods make
    // only ppLMT1; three make ppLMT1 and ppLMT2.
    int limites = 0;
    for (int periodo = 0; periodo < periodos; ++periodo) {
        const double left = periodo * 3 * coluna;
        const int numero = primeiro + periodo;
        // The period caption spans the first two columns and the year the third; both start empty
        // until setTrajetoria sets them.
        title.add(nomeado(QStringLiteral("Qd%1").arg(numero), QString(),
                          QRectF(left, 5, coluna * 2, 5), true, Qt::AlignCenter));
        title.add(nomeado(QStringLiteral("NAno%1").arg(numero), QString(),
                          QRectF(left + coluna * 2, 5, coluna, 5), true, Qt::AlignCenter));
        title.add(Box(QRectF(left, 5, coluna * 3, 17)));
        for (int c = periodo * 3; c < periodo * 3 + 3; ++c) {
            const double x = c * coluna;
            title.add(legenda(colunasTrajetoria.at(c), QRectF(x, 10, coluna, 12)));
            const QString campo = QString::fromLatin1(camposTrajetoria.at(c));
            if (campo.isEmpty())
                detail.add(nomeado(QStringLiteral("ppLMT%1").arg(++limites), QString(),
                                   QRectF(x, 0, coluna - 1, linhaMm), false, Qt::AlignCenter));
            else
                detail.add(texto(campo, QRectF(x, 0, coluna - 1, linhaMm)));
        }
    }
    return sub;
}

} // namespace

// Joined with CR LF into the fixed notes memo of the summary band.
const QStringList Rgf1ModuloReport::notas {
        QStringLiteral("Nota: "),
        QStringLiteral("1 - Durante o exercício, somente as despesas liquidadas são consideradas "
                       "executadas. No encerramento do exercício, as despesas não liquidadas "
                       "inscritas em restos a pagar não-processados são também consideradas "
                       "executadas. "),
        QStringLiteral("Dessa forma, para maior transparência, as despesas executadas estão "
                       "segregadas em:"),
        QStringLiteral("\ta) Despesas liquidadas, consideradas aquelas em que houve a entrega do "
                       "material ou serviço, nos termos do art. 63 da Lei 4.320/64;"),
        QStringLiteral("\tb) Despesas empenhadas mas não liquidadas, inscritas em Restos a Pagar "
                       "não-processados, consideradas liquidadas no encerramento do exercício, "
                       "por força inciso II do art.35 da Lei 4.320/64"),
        QStringLiteral("2 - A Câmara Municipal não gastará mais de setenta por cento de sua "
                       "receita com folha de pagamento, incluído o gasto com o subsídio de seus "
                       "Vereadores, nos termos do Art. 29-A da Constituição Federal")};

Rgf1ModuloReport::Rgf1ModuloReport(const Pipelines &pipelines)
{
    m_report.setTitle(QStringLiteral("RELATÓRIO DE GESTÃO FISCAL"));
    m_report.pageSetup().orientation = QPageLayout::Landscape;
    // Registered under the pipeline name that every signature field sets.
    m_report.addPipeline(AssinaturaStn::pipeline, pipelines.assinaturas);
    addCabecalho();
    addRodape();
    addDespesa(pipelines.despesa);
    addPercentual(pipelines.dtpDetail);
    addRclMensal(pipelines.rcl);
    addRcl(pipelines.rcl);
    // Must run after addRcl, since resumo() reaches the summary band through the RCL subreport.
    addResumo(resumo(), pipelines);
}

void Rgf1ModuloReport::addCabecalho()
{
    Band &header = m_report.pageHeader();
    // 31 mm high: five 4.5 mm centred lines from 0 to 22.5 mm, then the annex caption and the unit
    // at 25 mm.
    header.setHeightMm(31);
    ImageElement brasao(QRectF(0, 0, 20, 20));
    brasao.setName(QStringLiteral("logobrasao2"));
    // The coat of arms comes from the LOGO field; setCabecalho only shows or hides it.
    brasao.setField(QString(), QStringLiteral("LOGO"));
    header.add(brasao);
    const auto centro = [&header](const QString &nome, const QString &texto, double top) {
        Label label = nomeado(nome, texto, QRectF(0, top, larguraMm, 4.5), true, Qt::AlignCenter);
        label.setFontSize(9);
        header.add(label);
    };
    // Named lines start empty or with a placeholder and get their text from setCabecalho; the
    // unnamed lines are fixed.
    centro(QStringLiteral("PPPODERm"), QString(), 0);
    centro(QString(), QStringLiteral("RELATÓRIO DE GESTÃO FISCAL"), 4.5);
    centro(QString(), QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"), 9);
    centro(QStringLiteral("ppDesmonMES"), QString(), 13.5);
    centro(QStringLiteral("PERIm"), QStringLiteral("PERIODO:"), 18);
    header.add(rotulo(QStringLiteral("RGF – ANEXO 1 (LRF, art. 55, inciso I, alínea \"a\")"),
                      QRectF(0, 25, 150, 5), true));
    header.add(nomeado(QStringLiteral("PPUNIDmes"), QStringLiteral("R$ Milhares"),
                       QRectF(larguraMm - 50, 25, 50, 5), true, Qt::AlignRight | Qt::AlignVCenter));
}

void Rgf1ModuloReport::addRodape()
{
    Region errata(regiaoErrata, 10);
    Memo texto(QRectF(0, 1, larguraMm, 8));
    texto.setName(QStringLiteral("ppErrata1"));
    texto.setText(QStringLiteral("Errata"));
    texto.setFontSize(fonte + 1);
    texto.setStretches(false);
    errata.add(texto);
    // Hidden until setErrata receives a text.
    errata.setVisible(false);
    m_report.pageFooter().addRegion(errata);
}

void Rgf1ModuloReport::addDespesa(ReportPipeline *pipeline)
{
    SubReport sub(despesaNome, pipeline);
    Band &title = sub.section().title();
    title.setHeightMm(22);
    title.add(Box(QRectF(0, 0, larguraMm, 22)));
    title.add(
            rotulo(QStringLiteral("DESPESA COM PESSOAL"), QRectF(1, 0, descricaoMm - 2, 22), true));
    title.add(rotulo(QStringLiteral("DESPESAS EXECUTADAS (últimos 12 meses)"),
                     QRectF(descricaoMm, 0, larguraMm - descricaoMm, 5), true, Qt::AlignCenter));
    // Spans from the description column to the end of the total column, 250 + 17.15 − 64 = 203.15
    // mm; the unprocessed payables caption takes the last column from 5 mm down.
    title.add(rotulo(QStringLiteral("LIQUIDADAS"),
                     QRectF(descricaoMm, 5, colunaFinalMm + finalMm - descricaoMm, 5), true,
                     Qt::AlignCenter));
    titulosMeses(title, QStringLiteral("MES"), QString(), 10, 12);
    title.add(legenda({QStringLiteral("TOTAL"), QStringLiteral("(últimos 12"),
                       QStringLiteral("meses)"), QStringLiteral("(a)")},
                      QRectF(colunaFinalMm, 10, finalMm, 12)));
    title.add(legenda({QStringLiteral("INSCRITAS EM"), QStringLiteral("RESTOS A "),
                       QStringLiteral("PAGAR NÃO"), QStringLiteral("PROCESSADOS"),
                       QStringLiteral("(b)")},
                      QRectF(colunaFinalMm + finalMm, 5, finalMm, 17)));
    // Rows sharing a TIPO_IMPRESSAO value are grouped and kept together.
    Group grupo(QStringLiteral("TIPO_IMPRESSAO"));
    grupo.setKeepTogether(true);
    sub.section().addGroup(grupo);
    Band &detail = sub.section().detail();
    linhaMeses(detail, {QStringLiteral("TOTAL"), QStringLiteral("RNPROC")});
    // A row prints unless a predicate is set and returns false. The predicate is read at print
    // time, so setLinhaVisivel may be called after construction.
    detail.setBeforePrint(
            [this](Band &band) { band.setVisible(!m_linhaVisivel || m_linhaVisivel()); });
    m_report.section().title().addSubReport(sub);
}

void Rgf1ModuloReport::addPercentual(ReportPipeline *pipeline)
{
    SubReport sub(percentualNome, pipeline);
    // Hidden until setRclDetalhada(true). It has no title and no final columns, only the twelve
    // monthly percentages.
    sub.setVisible(false);
    linhaMeses(sub.section().detail(), {});
    m_report.section().title().addSubReport(sub);
}

void Rgf1ModuloReport::addRclMensal(ReportPipeline *pipeline)
{
    SubReport sub(rclMensalNome, pipeline);
    // Hidden until the detailed RCL is chosen; its month headings are named mes1_rcl to mes12_rcl.
    sub.setVisible(false);
    Band &title = sub.section().title();
    title.setHeightMm(9);
    title.add(Box(QRectF(0, 1, larguraMm, 8)));
    title.add(rotulo(tituloRcl, QRectF(1, 1, descricaoMm - 2, 8), true));
    titulosMeses(title, QStringLiteral("mes"), QStringLiteral("_rcl"), 1, 8);
    title.add(rotulo(QStringLiteral("VALOR"), QRectF(colunaFinalMm, 1, finalMm, 8), true,
                     Qt::AlignCenter));
    title.add(rotulo(QStringLiteral("% SOBRE RCL"), QRectF(colunaFinalMm + finalMm, 1, finalMm, 8),
                     true, Qt::AlignCenter));
    linhaMeses(sub.section().detail(), {QStringLiteral("VALOR"), QStringLiteral("PERC1")});
    m_report.section().title().addSubReport(sub);
}

void Rgf1ModuloReport::addRcl(ReportPipeline *pipeline)
{
    SubReport sub(rclNome, pipeline);
    // 284.3 − 2 × 17.15 = 250 mm, so the amount and percentage line up with the final columns of
    // the month tables, and the description fills the 250 mm before them.
    const double valorLeft = larguraMm - 2 * finalMm;
    Band &title = sub.section().title();
    title.setHeightMm(7);
    title.add(Box(QRectF(0, 1, larguraMm, 6)));
    title.add(rotulo(tituloRcl, QRectF(1, 1, valorLeft - 2, 6), true));
    title.add(rotulo(QStringLiteral("VALOR"), QRectF(valorLeft, 1, finalMm, 6), true,
                     Qt::AlignCenter));
    title.add(rotulo(QStringLiteral("% SOBRE RCL"), QRectF(valorLeft + finalMm, 1, finalMm, 6),
                     true, Qt::AlignCenter));
    Band &detail = sub.section().detail();
    detail.setHeightMm(linhaMm);
    detail.add(descricao(valorLeft));
    detail.add(valor(QStringLiteral("VALOR"), valorLeft, finalMm));
    detail.add(valor(QStringLiteral("PERC1"), valorLeft + finalMm, finalMm));
    m_report.section().title().addSubReport(sub);
}

Band &Rgf1ModuloReport::resumo()
{
    // The trajectory tables, notes and signatures hang on this band. setRclDetalhada hides only
    // the RCL subreport's title and detail, so this summary still prints in detailed mode.
    return m_report.section().title().subReport(rclNome)->section().summary();
}

// The notes, the explanatory note, the trajectory tables and the signature regions.
void Rgf1ModuloReport::addResumo(Band &summary, const Pipelines &pipelines)
{
    // All three trajectory tables are added hidden; setTrajetoria shows at most one.
    for (int periodos = 1; periodos <= 3; ++periodos)
        summary.addSubReport(trajetoria(periodos, pipelines.trajetoria));
    Region notasRegiao(regiaoNotas, 32);
    Memo memo(QRectF(0, 2, larguraMm, 30));
    memo.setText(notas.join(QStringLiteral("\r\n")));
    memo.setFontSize(fonte);
    notasRegiao.add(memo);
    summary.addRegion(notasRegiao);
    // Starts empty and hidden; setNota fills and shows it.
    Region notaMes(regiaoNotaMes, 6);
    Memo notaTexto(QRectF(0, 1, larguraMm, 5));
    notaTexto.setName(QStringLiteral("ppMemoNotaMes"));
    notaTexto.setFontSize(fonte);
    notaMes.add(notaTexto);
    notaMes.setVisible(false);
    summary.addRegion(notaMes);
    for (const auto &[nome, vagas] : regioesAssinatura)
        summary.addRegion(regiaoAssinaturas(nome, vagas));
}

void Rgf1ModuloReport::setCabecalho(const Cabecalho &cabecalho)
{
    Band &header = m_report.pageHeader();
    // Each name must exist in the header as built by addCabecalho, since the looked-up element is
    // used directly.
    header.elementAs<Label>(QStringLiteral("ppDesmonMES"))->setText(cabecalho.titulo);
    header.elementAs<Label>(QStringLiteral("PERIm"))->setText(cabecalho.periodo);
    header.elementAs<Label>(QStringLiteral("PPPODERm"))->setText(cabecalho.poder);
    header.elementAs<Label>(QStringLiteral("PPUNIDmes"))->setText(cabecalho.unidade);
    header.elementAs<ImageElement>(QStringLiteral("logobrasao2"))->setVisible(cabecalho.brasao);
}

void Rgf1ModuloReport::setTitulosMeses(const QStringList &titulos)
{
    Band &despesa = m_report.section().title().subReport(despesaNome)->section().title();
    Band &rcl = m_report.section().title().subReport(rclMensalNome)->section().title();
    // Stops at twelve or at the end of the list; with eight titles, months 9 to 12 keep their
    // earlier text.
    for (int mes = 1; mes <= 12 && mes <= titulos.size(); ++mes) {
        despesa.elementAs<Label>(QStringLiteral("MES%1").arg(mes))->setText(titulos.at(mes - 1));
        rcl.elementAs<Label>(QStringLiteral("mes%1_rcl").arg(mes))->setText(titulos.at(mes - 1));
    }
}

void Rgf1ModuloReport::setNota(const std::optional<QString> &nota)
{
    Region *region = resumo().region(regiaoNotaMes);
    // nullopt hides the region and leaves the old text; an empty string still shows it.
    region->setVisible(nota.has_value());
    if (nota)
        region->elementAs<Memo>(QStringLiteral("ppMemoNotaMes"))->setText(*nota);
}

void Rgf1ModuloReport::setErrata(const std::optional<QString> &errata)
{
    Region *region = m_report.pageFooter().region(regiaoErrata);
    region->setVisible(errata.has_value());
    if (errata)
        region->elementAs<Memo>(QStringLiteral("ppErrata1"))->setText(*errata);
}

void Rgf1ModuloReport::setRclDetalhada(bool detalhada)
{
    Band &title = m_report.section().title();
    SubReport *rcl = title.subReport(rclNome);
    // Detailed mode swaps the single RCL line for the monthly RCL and percentage tables. The RCL
    // subreport itself stays visible because its summary carries the notes and signatures.
    rcl->section().title().setVisible(!detalhada);
    rcl->section().detail().setVisible(!detalhada);
    title.subReport(rclMensalNome)->setVisible(detalhada);
    title.subReport(percentualNome)->setVisible(detalhada);
}

void Rgf1ModuloReport::setTrajetoria(const Trajetoria &trajetoria)
{
    Band &summary = resumo();
    // Only the table whose period count matches is shown; any other count hides all three.
    for (int periodos = 1; periodos <= 3; ++periodos)
        summary.subReport(trajetoriaNomes.at(periodos - 1))
                ->setVisible(periodos == trajetoria.periodos);
    if (trajetoria.periodos < 1 || trajetoria.periodos > 3) {
        // With no table shown, the notes region is still placed after the last table's slot.
        summary.placeAfter(regiaoNotas, trajetoriaNomes.back());
        return;
    }
    SubReport *sub = summary.subReport(trajetoriaNomes.at(trajetoria.periodos - 1));
    // Same numbering as trajetoria. With two periods, period 0 fills NAno2 and Qd2 from anos[0]
    // and periodosRotulo[0], and period 1 fills NAno3 and Qd3.
    const int primeiro = trajetoria.periodos == 1 ? 1 : (trajetoria.periodos == 2 ? 2 : 4);
    for (int periodo = 0; periodo < trajetoria.periodos; ++periodo) {
        Band &title = sub->section().title();
        title.elementAs<Label>(QStringLiteral("NAno%1").arg(primeiro + periodo))
                ->setText(trajetoria.anos.at(periodo));
        title.elementAs<Label>(QStringLiteral("Qd%1").arg(primeiro + periodo))
                ->setText(trajetoria.periodosRotulo.at(periodo));
    }
    // Tries ppLMT1 to ppLMT4 and fills only those present in the shown table.
    for (int n = 1; n <= 4; ++n) {
        if (Label *limite
            = sub->section().detail().elementAs<Label>(QStringLiteral("ppLMT%1").arg(n)))
            limite->setText(trajetoria.limite);
    }
    // The notes region then follows the table shown.
    summary.placeAfter(regiaoNotas, trajetoriaNomes.at(trajetoria.periodos - 1));
}

void Rgf1ModuloReport::setAssinaturas(const std::array<bool, 5> &assina)
{
    Band &summary = resumo();
    const QString escolhida = regiaoAssinatura(assina);
    // Every region but the chosen one is hidden. In the five-slot region and in ppRegAss2, a slot
    // shows only when its signatory's flag is set; the three- and two-slot regions show all their
    // slots. For example, flags 1,1,0,1,0 choose ppRegAss2, whose third slot is hidden.
    for (const auto &[nome, vagas] : regioesAssinatura) {
        Region *region = summary.region(nome);
        region->setVisible(nome == escolhida);
        for (int n = 1; n <= vagas; ++n) {
            const bool visivel = (nome != regiaoCinco && nome != u"ppRegAss2") || assina.at(n - 1);
            for (const char *parte : partesSlot)
                region->element(slotElemento(n, parte))->setVisible(visivel);
        }
    }
    // The chosen region follows the notes. Except with the five-slot region, the explanatory note
    // then follows the signatures.
    summary.placeAfter(escolhida, regiaoNotas);
    if (escolhida != regiaoCinco)
        summary.placeAfter(regiaoNotaMes, escolhida);
}

QString Rgf1ModuloReport::regiaoAssinatura(const std::array<bool, 5> &assina)
{
    // Checked in order: the fifth flag wins on its own, then all of the first four, then the first
    // three, then exactly the first two. Anything else, such as 1,0,1,0,0, falls back to
    // ppRegAss2, where setAssinaturas hides the unset slots.
    if (assina[4])
        return regiaoCinco;
    if (assina[0] && assina[1] && assina[2] && assina[3])
        return QStringLiteral("ppRegAss2");
    if (assina[0] && assina[1] && assina[2])
        return QStringLiteral("ppRegAss6");
    if (assina[0] && assina[1] && !assina[2] && !assina[3])
        return QStringLiteral("ppRegAss7");
    return QStringLiteral("ppRegAss2");
}
