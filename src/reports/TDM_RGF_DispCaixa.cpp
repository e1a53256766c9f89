/*
 * Builds and prints the cash availability statement. abre records the branch, reruns the grouped
 * query from sql in CdsDisp and lays out a new Report over PipeDisp, which is the pipeline built
 * on CdsDisp. Relatorio lays a report out only when none exists yet, so a report asked for before
 * any abre gets an empty entity name in its header. IMPRIMIR reopens for FTipoEntidade and hands
 * the laid-out report to the caller's routine. The four column widths below split the page width
 * so the columns meet edge to edge.
 */
#include "reports/TDM_RGF_DispCaixa.h"

#include "reports/AnexoLayout.h"
#include "reports/RgfLayout.h"

#include "platform/report/Band.h"
#include "platform/report/DatabaseSum.h"
#include "platform/report/Line.h"
#include "platform/report/Report.h"
#include "shell/Tdm.h"

namespace {

// Credits minus debits of the movements; a missing amount counts as 0, so that one null side
// does not drop the movement from the sum.
const QString saldo = QStringLiteral("SUM(COALESCE(OD.CREDI,0) - COALESCE(OD.DEBIT,0))");

constexpr double fonteMm = 15;
constexpr double contaMm = 35;
constexpr double valorMm = 35;
// The description column takes whatever the page width leaves after the source, account and value
// columns.
constexpr double descricaoMm = RgfLayout::larguraMm - fonteMm - contaMm - valorMm;
// The value column's left edge makes it end exactly at the right margin.
constexpr double valorLeftMm = RgfLayout::larguraMm - valorMm;

} // namespace

// PipeDisp is built on CdsDisp. This relies on CdsDisp being declared, and so constructed, before
// PipeDisp in the class.
TDM_RGF_DispCaixa::TDM_RGF_DispCaixa(Tdm &dm)
    : CdsDisp(QStringLiteral("CdsDisp"))
    , m_dm(dm)
    , PipeDisp(CdsDisp)
{
    CdsDisp.SetConnection(&m_dm.Conexao);
}

TDM_RGF_DispCaixa::~TDM_RGF_DispCaixa() = default;

QString TDM_RGF_DispCaixa::sql(RgfRamo ramo)
{
    // Both conditions come from RgfRamos for the branch: the cash accounts, and the entity
    // condition applied to Y.EMPRESA. They are joined with AND.
    const QStringList condicoes {RgfRamos::contasCaixa(ramo),
                                 QStringLiteral("Y.EMPRESA") + RgfRamos::condicaoEntidade(ramo)};
    // One row per source, court account and title, holding the balance of their movements. HAVING
    // drops every group whose balance, cast to three decimals, is 0.
    return QStringLiteral("SELECT Z.FONCODIGO, Z.balco_tce, P.titco, COALESCE(") + saldo
           + QStringLiteral(",0) AS TOTAL FROM ORDCAI OD INNER JOIN DESCON_DETALHE Z ON "
                            "Z.CONTA = OD.CONTA AND Z.CONTAD = OD.CONTAD INNER JOIN DESCON Y ON "
                            "Y.CONTA = Z.CONTA INNER JOIN CONPLA_TCE P ON P.balco = Z.balco_tce  ")
           + QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "))
           + QStringLiteral(" GROUP BY 1,2, 3 HAVING CAST(COALESCE(") + saldo
           + QStringLiteral(",0) AS NUMERIC(18,3)) <> 0 ORDER BY Z.FONCODIGO, Z.BALCO_TCE ");
}

void TDM_RGF_DispCaixa::IMPRIMIR(const Impressao &impressao)
{
    abre(FTipoEntidade);
    impressao(Relatorio());
}

void TDM_RGF_DispCaixa::abre(RgfRamo ramo)
{
    FTipoEntidade = ramo;
    // The dataset is closed before the statement is replaced, so the query of a previous branch is
    // not left open.
    CdsDisp.Close();
    CdsDisp.SetCommandText(sql(ramo));
    CdsDisp.Open();
    // The entity name is read before monta so that the new header shows it. Each abre therefore
    // replaces the report.
    m_entidade = RgfRamos::nomeEntidade(m_dm, ramo);
    monta();
}

Report &TDM_RGF_DispCaixa::Relatorio()
{
    if (!m_relatorio)
        monta();
    return *m_relatorio;
}

void TDM_RGF_DispCaixa::monta()
{
    // Assigning the new report destroys the previous one, so a Report reference obtained earlier
    // from Relatorio no longer refers to a live object.
    m_relatorio = std::make_unique<Report>(&PipeDisp);
    RgfLayout::cabecalho(*m_relatorio, m_dm,
                         QStringLiteral("ANEXO III - DEMONSTRATIVO DA DISPONIBILIDADE DE CAIXA"),
                         m_entidade);
    montaColunas(m_relatorio->pageHeader());
    montaLinha(m_relatorio->section().detail());
    montaTotal(m_relatorio->section().summary());
}

void TDM_RGF_DispCaixa::montaColunas(Band &header)
{
    // Column titles sit one line height plus 3 mm above the bottom of the header area. The rule
    // under them is drawn 1 mm above that bottom.
    const double top = RgfLayout::cabecalhoMm - RgfLayout::linhaMm - 3;
    RgfLayout::texto(header, QStringLiteral("FONTE"), 0, top, fonteMm, true);
    RgfLayout::texto(header, QStringLiteral("CONTA CONTÁBIL"), fonteMm, top, contaMm, true);
    RgfLayout::texto(header, QStringLiteral("DESCRIÇÃO"), fonteMm + contaMm, top, descricaoMm,
                     true);
    RgfLayout::tituloValor(header, QStringLiteral("VALOR CONTÁBIL"), valorLeftMm, top, valorMm);
    header.add(Line(QRectF(0, RgfLayout::cabecalhoMm - 1, RgfLayout::larguraMm, 0)));
}

void TDM_RGF_DispCaixa::montaLinha(Band &detail)
{
    detail.setHeightMm(RgfLayout::linhaMm);
    RgfLayout::campo(detail, QStringLiteral("FONCODIGO"), 0, 0, fonteMm);
    RgfLayout::campo(detail, QStringLiteral("BALCO_TCE"), fonteMm, 0, contaMm);
    RgfLayout::campo(detail, QStringLiteral("TITCO"), fonteMm + contaMm, 0, descricaoMm);
    RgfLayout::valor(detail, QStringLiteral("TOTAL"), valorLeftMm, 0, valorMm);
}

void TDM_RGF_DispCaixa::montaTotal(Band &summary)
{
    summary.setHeightMm(RgfLayout::linhaMm + 1);
    summary.add(Line(QRectF(0, 0, RgfLayout::larguraMm, 0)));
    RgfLayout::texto(summary, QStringLiteral("TOTAL"), 0, 1, descricaoMm, true);
    // The grand total of field TOTAL goes in the value column, 1 mm below the rule drawn at the
    // top of the summary band.
    DatabaseSum total(QStringLiteral("TOTAL"), QRectF(valorLeftMm, 1, valorMm, RgfLayout::linhaMm));
    total.setDisplayFormat(AnexoLayout::formatoValor);
    total.setBold(true);
    summary.add(total);
}
