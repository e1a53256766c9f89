/*
 * Builds the annex IV report of consolidated net debt from movement rows of CONDIA_TCE joined to
 * CONPLA_TCE, leaving out units of type 2 in TABEMPRESA. Each of three blocks is a list of account
 * prefixes, a balance expression and a block number, and together they feed two queries: a listing
 * by account and one total per block, both limited to months up to the period's last. abre runs
 * the listing into CdsDiv and the totals into m_totais. It then copies the listing into a pipeline
 * that carries each block's total on its rows, and lays the report out on that pipeline. A second
 * pipeline holds the net debt and the shortfall, and which closing lines print depends on the
 * block last headed and on whether there is a shortfall.
 */
#include "reports/TDMRGF_DividaConsolidada.h"

#include "reports/AnexoValor.h"
#include "reports/RgfLayout.h"
#include "reports/RgfRamo.h"

#include "platform/dataset/Field.h"
#include "platform/report/Band.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/Group.h"
#include "platform/report/Line.h"
#include "platform/report/Report.h"
#include "shell/Tdm.h"

#include <span>

namespace {

// Account prefixes of block 1; contas turns each into a LIKE test on the start of CTA.BALCO.
const char *const filtroDividaConsolidada[] = {
        "211110402", "211110502", "211210402", "211210502", "211310302", "211310402", "211410102",
        "2114106",   "2114107",   "211430102", "2114306",   "2114307",   "2114406",   "2114506",
        "2121101",   "212110201", "212110298", "2121103",   "2121201",   "2121202",   "2121301",
        "212130201", "212130298", "2121305",   "2121399",   "2121401",   "212140201", "212140298",
        "2121403",   "2121501",   "212150201", "212150298", "2121503",   "21221",     "21231",
        "21233",     "21234",     "21235",     "21241",     "21251",     "21253",     "21254",
        "21255",     "21261",     "21281",     "21283",     "21284",     "21291",     "213110102",
        "213110103", "213110302", "213110303", "213110502", "213110602", "213110702", "213110802",
        "213210102", "213210103", "213210202", "213210203", "2141112",   "2141212",   "2141312",
        "2142103",   "2142203",   "2142403",   "2143103",   "2143203",   "2143503",   "2181",
        "21841",     "221110302", "221110402", "221210202", "221210302", "221310202", "221310302",
        "2214101",   "2214102",   "2214103",   "221430101", "2214302",   "22211",     "2221202",
        "22213",     "22214",     "22215",     "22221",     "22231",     "22233",     "22234",
        "22235",     "22241",     "22251",     "22253",     "22254",     "22255",     "22261",
        "2228",      "2229",      "223110102", "223110103", "223110402", "223110502", "223110602",
        "223110702", "223111002", "223111003", "223210102", "223210103", "223210202", "223210203",
        "2241102",   "2241202",   "2241302",   "2242101",   "2242201",   "2242401",   "2243101",
        "2243201",   "2243501",   "2281",      "2283",      "8537"};

// Block 2 tests these prefixes and those of filtroHaveres together, as one OR.
const char *const filtroDisponibilidade[]
        = {"1111101", "1111102", "1111119", "111113", "111115", "11121", "6313", "6321", "6327"};

const char *const filtroHaveres[] = {
        "1124101",   "1124301",   "1124401",   "1124501",   "1124102",   "1124302",   "1124402",
        "1124502",   "1124103",   "1124303",   "1124403",   "1124503",   "1129103",   "1129203",
        "1129303",   "1129403",   "1129503",   "1141101",   "1141102",   "1141103",   "1141115",
        "1141199",   "1142",      "1143",      "11491",     "121110301", "121110302", "121119903",
        "1211303",   "1211399",   "1211499",   "1211599",   "121140301", "121150301", "121140302",
        "121150302", "121140303", "121150303", "121140304", "121150304", "12131"};

// Account prefixes of block 3, the one titled IV.
const char *const filtroOutrasObrigacoes[] = {
        "211110401", "211110403", "211110501", "211110503", "211210401", "211210403", "211210501",
        "211210503", "211310301", "211310303", "211310401", "211310403", "2114201",   "2114202",
        "212110205", "212130205", "212140205", "212150205", "213110501", "213110503", "213110601",
        "213110603", "213110701", "213110703", "213110801", "213110803", "2186101",   "2188101",
        "218810401", "218810402", "221110301", "221110303", "221110401", "221110403", "221210201",
        "221210203", "221210301", "221210303", "221310201", "221310203", "221310301", "221310303",
        "2214201",   "2214202",   "223110401", "223110403", "223110501", "223110503", "223110601",
        "223110603", "223110701", "223110703", "2272",      "2286101",   "228810401", "228810402",
        "6311",      "6312",      "6313",      "6315",      "6317"};

// Every movement of the year up to the end of the limit month, but the legislative entities'.
const QString comum = QStringLiteral(
        " WHERE CTA.UG not in (select Z.EMPRESA from TABEMPRESA Z where Z.EMPRESA = CTA.UG AND "
        "Z.TIPO IN (2))  AND (EXTRACT(MONTH FROM CTA.DATAE) <= :MES)");
// A missing amount counts as 0, so that one side all null does not void the balance.
const QString credorDevedor = QStringLiteral(
        "CAST(COALESCE(SUM(COALESCE(CTA.CREDI,0)) - SUM(COALESCE(CTA.DEBIT,0)), 0) AS "
        "NUMERIC(14,2))");
// Debit minus credit, used by block 2 only; blocks 1 and 3 use credit minus debit.
const QString devedorCredor = QStringLiteral(
        "CAST(COALESCE(SUM(COALESCE(CTA.DEBIT,0)) - SUM(COALESCE(CTA.CREDI,0)), 0) AS "
        "NUMERIC(14,2))");
// Every select of both queries reads from this inner join, so a movement whose BALCO has no plan
// row is left out.
const QString origem
        = QStringLiteral(" FROM CONDIA_TCE CTA INNER JOIN CONPLA_TCE C ON C.BALCO = CTA.BALCO");

constexpr double contaMm = 35;
constexpr double valorMm = 35;
// The description column takes the page width left between the account and value columns;
// valorLeftMm is where the value column starts, flush with the right edge.
constexpr double descricaoMm = RgfLayout::larguraMm - contaMm - valorMm;
constexpr double valorLeftMm = RgfLayout::larguraMm - valorMm;
// Name of the summary pipeline: monta registers m_resumo under it, and the summary value fields
// read from it.
const QString resumo = QStringLiteral("Resumo");

// Example: prefixes "21221" and "2181" give ((CTA.BALCO LIKE '21221%') OR (CTA.BALCO LIKE
// '2181%')); the outer parentheses keep the OR together when the text follows an AND.
QString contas(std::span<const char *const> prefixos)
{
    QStringList termos;
    for (const char *prefixo : prefixos)
        termos << QStringLiteral("(CTA.BALCO LIKE '%1%')").arg(QLatin1String(prefixo));
    return QLatin1Char('(') + termos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// One block of both queries: quadro becomes the QUADRO column, saldo both the selected SALDO and
// the HAVING test, and contas a condition starting with AND that is appended after comum.
struct Bloco
{
    int quadro;
    QString titulo;
    QString saldo;
    QString contas;
};

QList<Bloco> blocos()
{
    // Block 2 wraps its two prefix lists in one more pair of parentheses, so the AND applies to
    // their OR as a whole.
    return {{1, QStringLiteral("I - Dívida Consolidada ou Fundada"), credorDevedor,
             QStringLiteral(" AND ") + contas(filtroDividaConsolidada)},
            {2, QStringLiteral("II - Disponibilidade de Caixa"), devedorCredor,
             QStringLiteral(" AND (") + contas(filtroDisponibilidade) + QStringLiteral(" OR ")
                     + contas(filtroHaveres) + QStringLiteral(") ")},
            {3, QStringLiteral("IV - Outras Obrigações Não Integrantes da Dívida Consolidada"),
             credorDevedor, QStringLiteral(" AND ") + contas(filtroOutrasObrigacoes)}};
}

// Wraps a Decimal so the pipelines hold it as a QVariant.
QVariant decimal(const Decimal &value)
{
    return QVariant::fromValue(value);
}

void valorTitulado(Band &band, const QString &legenda, const QString &campo, double top)
{
    // The legend spans from the left edge to the value column; the value is read from field campo
    // of the resumo pipeline.
    RgfLayout::texto(band, legenda, 0, top, valorLeftMm, true);
    RgfLayout::valor(band, campo, valorLeftMm, top, valorMm, true, resumo);
}

Region linhaResumo(const QString &nome, const QList<std::pair<QString, QString>> &linhas)
{
    // One line height per legend and field pair, stacked from the top.
    Band band(RgfLayout::linhaMm * linhas.size());
    double top = 0;
    for (const auto &[legenda, campo] : linhas) {
        valorTitulado(band, legenda, campo, top);
        top += RgfLayout::linhaMm;
    }
    // The elements are placed in a named region, so that a band's beforePrint can find that region
    // and hide it by name.
    Region region(nome, band.heightMm());
    for (const ReportElement &element : band.elements())
        region.add(element);
    return region;
}

// Region names, shared by the builders below and by the footer's beforePrint lookup.
const QString total3 = QStringLiteral("RegTotal3");
const QString insuficiencia = QStringLiteral("RegInsuficiencia");

Region linhaTotal3()
{
    return linhaResumo(total3,
                       {{QStringLiteral("TOTAL III = I - II"), QStringLiteral("TOTALGERAL")}});
}

Region linhasInsuficiencia()
{
    return linhaResumo(insuficiencia, {{QStringLiteral("Insuficiência Financeira:"),
                                        QStringLiteral("INSUFICIENCIA")},
                                       {QStringLiteral("TOTAL:"), QStringLiteral("TOTALINSUF")}});
}

} // namespace

void TDMRGF_DividaConsolidada::Totais::calculaLiquida()
{
    const Decimal zero;
    if (FTotalGrupo2 < zero) {
        FTotalGeral = FTotalGrupo1;
        FTotalInsuf = FTotalGrupo2;
    } else if (FTotalGrupo2 <= FTotalGrupo1) {
        FTotalGeral = AnexoValor::mais(FTotalGrupo1, AnexoValor::menos(FTotalGrupo2));
        FTotalInsuf = zero;
    } else {
        FTotalGeral = zero;
        FTotalInsuf = zero;
    }
}

TDMRGF_DividaConsolidada::TDMRGF_DividaConsolidada(Tdm &dm)
    : CdsDiv(QStringLiteral("CdsDiv"))
    , m_dm(dm)
{
    // The listing reads through dm's shared connection.
    CdsDiv.SetConnection(&m_dm.Conexao);
}

TDMRGF_DividaConsolidada::~TDMRGF_DividaConsolidada() = default;

void TDMRGF_DividaConsolidada::SetAno(const QString &ano)
{
    // A non-blank year is kept exactly as given, surrounding blanks included; only a blank one
    // falls back to the client row.
    if (!ano.trimmed().isEmpty()) {
        FAno = ano;
        return;
    }
    if (!m_dm.qrCliente.Active())
        m_dm.qrCliente.Open();
    // With no client row the year stays empty.
    FAno = m_dm.qrCliente.IsEmpty() ? QString() : m_dm.qrCliente.FieldByName(u"MEXER").AsString();
}

// Traced: ("S", "1") gives 6, and "S" with any other combo gives 12; otherwise "1" gives 4, "2"
// gives 8, and anything else, an empty combo too, gives 12.
int TDMRGF_DividaConsolidada::mesLimite(const QString &semestre, const QString &combo)
{
    if (semestre == u"S")
        return combo == u"1" ? 6 : 12;
    if (combo == u"1")
        return 4;
    return combo == u"2" ? 8 : 12;
}

QString TDMRGF_DividaConsolidada::sqlListagem()
{
    QStringList selects;
    for (const Bloco &bloco : blocos()) {
        // Each block's select groups by its first four columns by position, and the HAVING repeats
        // the balance expression, so accounts whose balance nets to zero are not listed; each
        // select carries its own :MES, filled by the one MES parameter.
        selects << QStringLiteral("SELECT %1 AS QUADRO, CAST('%2' AS VARCHAR(60)) AS TITULO, "
                                  "CTA.balco, C.TITCO, %3 AS SALDO")
                                   .arg(bloco.quadro)
                                   .arg(bloco.titulo, bloco.saldo)
                           + origem + comum + bloco.contas
                           + QStringLiteral(" GROUP BY 1,2,3,4 HAVING ") + bloco.saldo
                           + QStringLiteral(" <> 0");
    }
    // ORDER BY 1, 3 sorts the union by block and then by account, the order the QUADRO group
    // needs.
    return selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 3");
}

QString TDMRGF_DividaConsolidada::sqlTotais()
{
    QStringList selects;
    for (const Bloco &bloco : blocos()) {
        // One row per block at most; a block whose total nets to zero yields no row and keeps the
        // zero that leTotais starts from.
        selects << QStringLiteral("SELECT %1 AS QUADRO, %2 AS SALDO")
                                   .arg(bloco.quadro)
                                   .arg(bloco.saldo)
                           + origem + comum + bloco.contas + QStringLiteral(" GROUP BY 1 HAVING ")
                           + bloco.saldo + QStringLiteral(" <> 0");
    }
    return selects.join(QStringLiteral(" UNION ALL "));
}

void TDMRGF_DividaConsolidada::Imprimir(const Impressao &impressao)
{
    // Always recomputes, unlike Relatorio.
    abre();
    impressao(Relatorio());
}

void TDMRGF_DividaConsolidada::abre()
{
    // The order matters: preparaLinhas copies CdsDiv and needs the block totals from leTotais, and
    // monta reads m_quadrosListados and the shortfall that those two leave.
    const int mes = mesLimite(Semestre, Combo);
    CdsDiv.Close();
    CdsDiv.SetCommandText(sqlListagem());
    CdsDiv.SetParam(QStringLiteral("MES"), mes);
    CdsDiv.Open();
    leTotais();
    preparaLinhas();
    monta();
}

void TDMRGF_DividaConsolidada::leTotais()
{
    // Reset first, so a block missing from the result keeps a total of zero rather than a previous
    // run's.
    m_totais = Totais();
    ClientDataSet SQLAux(QStringLiteral("SQLAux"));
    SQLAux.SetConnection(&m_dm.Conexao);
    SQLAux.SetCommandText(sqlTotais());
    SQLAux.SetParam(QStringLiteral("MES"), mesLimite(Semestre, Combo));
    SQLAux.Open();
    // Indexed by QUADRO - 1; QUADRO values outside 1 to 3 are ignored.
    Decimal *grupos[] = {&m_totais.FTotalGrupo1, &m_totais.FTotalGrupo2, &m_totais.FTotalGrupo3};
    for (SQLAux.First(); !SQLAux.Eof(); SQLAux.Next()) {
        const int quadro = SQLAux.FieldByName(u"QUADRO").AsInteger();
        if (quadro >= 1 && quadro <= 3)
            *grupos[quadro - 1] = SQLAux.FieldByName(u"SALDO").AsDecimal();
    }
    m_totais.calculaLiquida();
}

// The listing with each block's total on its rows, for the block's header and footer.
void TDMRGF_DividaConsolidada::preparaLinhas()
{
    const QStringList campos {QStringLiteral("QUADRO"), QStringLiteral("TITULO"),
                              QStringLiteral("BALCO"),  QStringLiteral("TITCO"),
                              QStringLiteral("SALDO"),  QStringLiteral("TOTALGRUPO")};
    m_linhas = std::make_unique<TablePipeline>(campos);
    const Decimal grupos[] = {m_totais.FTotalGrupo1, m_totais.FTotalGrupo2, m_totais.FTotalGrupo3};
    m_quadrosListados.clear();
    ClientDataSetPipeline origemLinhas(CdsDiv);
    for (origemLinhas.first(); !origemLinhas.eof(); origemLinhas.next()) {
        QVariantList row;
        // The loop stops before TOTALGRUPO, the one column not in CdsDiv, which is then appended
        // from the block totals.
        for (qsizetype i = 0; i < campos.size() - 1; ++i)
            row << origemLinhas.value(campos.at(i));
        const int quadro = row.first().toInt();
        // Only blocks that reach this point get a footer, which montaRodape relies on.
        m_quadrosListados.insert(quadro);
        row << decimal(quadro >= 1 && quadro <= 3 ? grupos[quadro - 1] : Decimal());
        m_linhas->addRow(row);
    }
    // The printed shortfall is AnexoValor::menos of FTotalInsuf, which calculaLiquida leaves at
    // zero or at a negative II.
    const Decimal insuficiencia = AnexoValor::menos(m_totais.FTotalInsuf);
    m_resumo = std::make_unique<TablePipeline>(QStringList {QStringLiteral("TOTALGERAL"),
                                                            QStringLiteral("INSUFICIENCIA"),
                                                            QStringLiteral("TOTALINSUF")});
    // TOTALINSUF combines the printed shortfall with block 3's total through AnexoValor::mais.
    m_resumo->addRow({decimal(m_totais.FTotalGeral), decimal(insuficiencia),
                      decimal(AnexoValor::mais(insuficiencia, m_totais.FTotalGrupo3))});
    // Returns CdsDiv to its first row once the copy is done.
    CdsDiv.First();
}

Report &TDMRGF_DividaConsolidada::Relatorio()
{
    // Computes only when no report exists yet; later calls return the same report until abre runs
    // again.
    if (!m_relatorio)
        abre();
    return *m_relatorio;
}

void TDMRGF_DividaConsolidada::monta()
{
    // The report receives a raw pointer to m_linhas, and abre rebuilds both.
    m_relatorio = std::make_unique<Report>(m_linhas.get());
    Report &report = *m_relatorio;
    report.addPipeline(resumo, m_resumo.get());
    RgfLayout::cabecalho(report, m_dm,
                         QStringLiteral("ANEXO IV - DEMONSTRATIVO DA DÍVIDA CONSOLIDADA LÍQUIDA"),
                         RgfRamos::nomeEntidade(m_dm, RgfRamo::Executivo));
    report.pageHeader().setHeightMm(24);
    montaGrupo(report);
    Band &detail = report.section().detail();
    detail.setHeightMm(RgfLayout::linhaMm);
    RgfLayout::campo(detail, QStringLiteral("BALCO"), 0, 0, contaMm);
    RgfLayout::campo(detail, QStringLiteral("TITCO"), contaMm, 0, descricaoMm);
    RgfLayout::valor(detail, QStringLiteral("SALDO"), valorLeftMm, 0, valorMm);
    montaRodape(report);
}

// One group per block: its title and total (known before its lines) above the column titles,
// and its total again below them.
void TDMRGF_DividaConsolidada::montaGrupo(Report &report)
{
    // Grouping on QUADRO breaks at each new block, which relies on the listing being ordered by
    // block.
    Group grupo(QStringLiteral("QUADRO"));
    montaCabecalhoGrupo(grupo.header());
    montaRodapeGrupo(grupo.footer());
    report.section().addGroup(grupo);
}

void TDMRGF_DividaConsolidada::montaCabecalhoGrupo(Band &header)
{
    const double linha = RgfLayout::linhaMm;
    // Two lines plus 3 mm: the block title sits at 1 mm and the column titles one line lower, at
    // linha + 2.
    header.setHeightMm(2 * linha + 3);
    RgfLayout::texto(header, QStringLiteral("GRUPO: "), 0, 1, 15);
    RgfLayout::campo(header, QStringLiteral("TITULO"), 15, 1, valorLeftMm - 15, true);
    RgfLayout::valor(header, QStringLiteral("TOTALGRUPO"), valorLeftMm, 1, valorMm, true);
    RgfLayout::texto(header, QStringLiteral("CONTA CONTÁBIL"), 0, linha + 2, contaMm, true);
    RgfLayout::texto(header, QStringLiteral("DESCRIÇÃO"), contaMm, linha + 2, descricaoMm, true);
    RgfLayout::tituloValor(header, QStringLiteral("VALOR CONTÁBIL"), valorLeftMm, linha + 2,
                           valorMm);
    // The footer prints after the cursor has left the block, so the header notes the block.
    header.setBeforePrint(
            [this](Band &) { m_quadro = m_linhas->value(QStringLiteral("QUADRO")).toInt(); });
}

// Net debt III closes block 2 and the shortfall block 3, as far as those blocks have lines.
void TDMRGF_DividaConsolidada::montaRodapeGrupo(Band &footer)
{
    // One line plus 2 mm, with the rule 0.5 mm from the top.
    footer.setHeightMm(RgfLayout::linhaMm + 2);
    footer.add(Line(QRectF(0, 0.5, RgfLayout::larguraMm, 0)));
    RgfLayout::texto(footer, QStringLiteral("TOTAL GRUPO: "), 0, 1, 25, true);
    RgfLayout::campo(footer, QStringLiteral("TITULO"), 25, 1, valorLeftMm - 25, true);
    RgfLayout::valor(footer, QStringLiteral("TOTALGRUPO"), valorLeftMm, 1, valorMm, true);
    // Both regions go into every footer; beforePrint shows each only in its own block.
    footer.addRegion(linhaTotal3());
    footer.addRegion(linhasInsuficiencia());
    // Read when the report is laid out, from the totals of the same abre.
    const bool insuficiente = m_totais.FTotalInsuf < Decimal();
    footer.setBeforePrint([this, insuficiente](Band &band) {
        // m_quadro is the block the header noted last, so this footer belongs to that block.
        band.region(total3)->setVisible(m_quadro == 2);
        band.region(insuficiencia)->setVisible(m_quadro == 3 && insuficiente);
    });
}

// The net debt, and the shortfall when there is one, print once: in the footer of their block,
// or here when that block has no lines and so no footer.
void TDMRGF_DividaConsolidada::montaRodape(Report &report)
{
    // A closing rule 1 mm down a 3 mm band, followed by whichever closing lines no footer carried.
    Band &summary = report.section().summary();
    summary.setHeightMm(3);
    summary.add(Line(QRectF(0, 1, RgfLayout::larguraMm, 0)));
    // With block 2 absent from the listing, no footer printed net debt III, so it prints here.
    if (!m_quadrosListados.contains(2))
        summary.addRegion(linhaTotal3());
    // Likewise the shortfall, when there is one and block 3 has no lines.
    if (m_totais.FTotalInsuf < Decimal() && !m_quadrosListados.contains(3))
        summary.addRegion(linhasInsuficiencia());
}
