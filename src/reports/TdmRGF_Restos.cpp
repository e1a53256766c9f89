/*
 * Builds the unpaid-commitments statement for one branch. Three SQL statements fill cdsRepasse,
 * cdsRestos and cdsDisp, and a report is laid out with one sub-report per list. Each statement is
 * built from a fixed table of groups plus the branch's entity condition. abre opens the datasets
 * and sets m_entidade before monta lays the report out, and Relatorio calls abre itself when no
 * report exists yet. The outer report runs over a one-row table, so its detail band, which holds
 * the three sub-reports, prints exactly once.
 */
#include "reports/TdmRGF_Restos.h"

#include "reports/AnexoLayout.h"
#include "reports/RgfLayout.h"

#include "platform/dataset/Field.h"
#include "platform/report/Band.h"
#include "platform/report/DatabaseSum.h"
#include "platform/report/Group.h"
#include "platform/report/Line.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"
#include "shell/Tdm.h"

#include <QDate>

namespace {

// One group of the contribution list: its number and heading fill GRUPO and NOMEGRUPO, and prefixo
// selects the plan accounts whose BALCO starts with it.
struct Repasse
{
    int grupo;
    const char *nomeGrupo;
    const char *prefixo;
};

// One group of the unpaid-commitment list; valor names the column of calcula_apagar that is
// summed, PROCESSADO or NPROCESSADO in sqlRestos.
struct Resto
{
    int grupo;
    const char *nomeGrupo;
    const char *valor;
};

// Lists every plan account under the prefix, with its balance as credits minus debits of
// CONDIA_TCE. The entity condition is appended right after Z.UG, so its text has to complete a
// condition on that column. Example: prefix 21142990101 matches both 21142990101 and
// 2114299010105.
QString selectRepasse(const Repasse &repasse, RgfRamo ramo)
{
    // A missing amount counts as 0, so that the movement's other side is not dropped.
    return QStringLiteral("SELECT %1 AS GRUPO, CAST('%2' AS VARCHAR(50)) AS NOMEGRUPO, a.BALCO, "
                          "a.TITCO, COALESCE((SELECT SUM(COALESCE(Z.CREDI,0)-COALESCE(Z.DEBIT,0)) "
                          "FROM CONDIA_TCE Z WHERE Z.BALCO = a.BALCO AND Z.UG")
                   .arg(repasse.grupo)
                   .arg(QString::fromUtf8(repasse.nomeGrupo))
           + RgfRamos::condicaoEntidade(ramo)
           + QStringLiteral("),0) AS VALOR FROM CONPLA_TCE a WHERE a.BALCO LIKE '%1%' ")
                     .arg(QLatin1String(repasse.prefixo));
}

// One group per resource and kind of line: "S" in RPROC marks a line carried from earlier
// years, anything else (null included) the current year's.
QString selectResto(const Resto &resto, RgfRamo ramo)
{
    // The column name is used three times: in both sums and in HAVING.
    const QString valor = QLatin1String(resto.valor);
    // Grouping on the RPROC flag as well as on the resource gives up to two rows per resource and
    // group, one with only EXERCICIO_ANT filled and one with only EXERCICIO_ATU; sqlRestos folds
    // them back into one. HAVING keeps only rows whose summed amount is positive.
    return QStringLiteral("SELECT %1 AS GRUPO, CAST('%2' AS VARCHAR(30)) AS NOMEGRUPO, "
                          "COALESCE(b.FRC, C.FONCODIGO) AS FONCODIGO, "
                          "SUM(IIF(C.RPROC = 'S', A.%3, 0)) AS EXERCICIO_ANT, "
                          "SUM(IIF(C.RPROC = 'S', 0, A.%3)) AS EXERCICIO_ATU "
                          "FROM calcula_apagar(:CORTE) a INNER JOIN despes b ON b.PKEMP = "
                          "a.pkemp INNER JOIN desdis c ON c.FICHA = b.FICHA WHERE (C.EXTRA = "
                          "'N' OR C.BALCO LIKE '3211%') AND c.EMPRESA")
                   .arg(resto.grupo)
                   .arg(QString::fromUtf8(resto.nomeGrupo), valor)
           + RgfRamos::condicaoEntidade(ramo)
           + QStringLiteral("GROUP BY 1, 2, COALESCE(b.FRC, C.FONCODIGO), IIF(C.RPROC = 'S', "
                            "'S', 'N') HAVING SUM(A.%1) > 0")
                     .arg(valor);
}

// ---- Layout ----

constexpr double codigoMm = 35;
constexpr double valorMm = 35;
// The description takes whatever the code and value columns leave of the printable width; the
// value column ends at the right edge and starts valorMm before it.
constexpr double descricaoMm = RgfLayout::larguraMm - codigoMm - valorMm;
constexpr double valorLeftMm = RgfLayout::larguraMm - valorMm;

// Bold sum of campo in a value-width box one millimetre down, below the footer's rule. With
// porGrupo it restarts whenever GRUPO changes, so each group footer shows only that group's total;
// without it the sum runs over the whole list.
DatabaseSum soma(const QString &campo, double left, bool porGrupo)
{
    DatabaseSum total(campo, QRectF(left, 1, valorMm, RgfLayout::linhaMm));
    if (porGrupo)
        total.setResetGroupField(QStringLiteral("GRUPO"));
    total.setDisplayFormat(AnexoLayout::formatoValor);
    total.setBold(true);
    return total;
}

// Lays out a footer or summary band: a rule across the full width, then the word TOTAL under the
// code column for group footers only. One sum follows per (field, left) pair, so each total sits
// under the column that starts at that left edge.
void rodapeTotal(Band &footer, const QList<std::pair<QString, double>> &somas, bool porGrupo)
{
    footer.setHeightMm(RgfLayout::linhaMm + 3);
    footer.add(Line(QRectF(0, 0.5, RgfLayout::larguraMm, 0)));
    if (porGrupo)
        RgfLayout::texto(footer, QStringLiteral("TOTAL"), 0, 1, codigoMm, true);
    for (const auto &[campo, left] : somas)
        footer.add(soma(campo, left, porGrupo));
}

// Contribution list: one group per GRUPO, with the heading and column titles in the group header,
// one line per account, and the group's total in its footer.
SubReport repasses(ReportPipeline *pipeline)
{
    SubReport sub(QStringLiteral("SubRepasse"), pipeline);
    ReportSection &section = sub.section();
    Group grupo(QStringLiteral("GRUPO"));
    Band &header = grupo.header();
    const double linha = RgfLayout::linhaMm;
    header.setHeightMm(2 * linha + 2);
    RgfLayout::campo(header, QStringLiteral("NOMEGRUPO"), 0, 1, RgfLayout::larguraMm, true);
    RgfLayout::texto(header, QStringLiteral("CÓD. CONTA"), 0, linha + 1, codigoMm, true);
    RgfLayout::texto(header, QStringLiteral("DESCRIÇÃO"), codigoMm, linha + 1, descricaoMm, true);
    RgfLayout::tituloValor(header, QStringLiteral("VALOR CONTÁBIL"), valorLeftMm, linha + 1,
                           valorMm);
    rodapeTotal(grupo.footer(), {{QStringLiteral("VALOR"), valorLeftMm}}, true);
    // A branch without rows still prints the list's headings and its zero total.
    grupo.setPrintsOverNoRecords(true);
    section.addGroup(grupo);
    section.detail().setHeightMm(linha);
    RgfLayout::campo(section.detail(), QStringLiteral("BALCO"), 0, 0, codigoMm);
    RgfLayout::campo(section.detail(), QStringLiteral("TITCO"), codigoMm, 0, descricaoMm);
    RgfLayout::valor(section.detail(), QStringLiteral("VALOR"), valorLeftMm, 0, valorMm);
    return sub;
}

// Unpaid-commitment list: laid out like the contribution list, but with three value columns side
// by side ending at the right edge. Earlier years sit at valorLeftMm - 2 * valorMm, the current
// year at valorLeftMm - valorMm, and TOTAL flush right.
SubReport restos(ReportPipeline *pipeline)
{
    SubReport sub(QStringLiteral("SubRestos"), pipeline);
    ReportSection &section = sub.section();
    const double linha = RgfLayout::linhaMm;
    const QList<std::pair<QString, double>> colunas {
            {QStringLiteral("EXERCICIO_ANT"), valorLeftMm - 2 * valorMm},
            {QStringLiteral("EXERCICIO_ATU"), valorLeftMm - valorMm},
            {QStringLiteral("TOTAL"), valorLeftMm}};
    // Titles pair with colunas by index, so both lists must keep the same length and order.
    const QStringList titulos {QStringLiteral("EXERCÍCIO ANTERIOR"),
                               QStringLiteral("EXERCÍCIO ATUAL"), QStringLiteral("TOTAL")};
    Group grupo(QStringLiteral("GRUPO"));
    Band &header = grupo.header();
    header.setHeightMm(2 * linha + 2);
    RgfLayout::campo(header, QStringLiteral("NOMEGRUPO"), 0, 1, RgfLayout::larguraMm, true);
    RgfLayout::texto(header, QStringLiteral("CÓD. FONTE"), 0, linha + 1, codigoMm, true);
    Band &detail = section.detail();
    detail.setHeightMm(linha);
    RgfLayout::campo(detail, QStringLiteral("FONCODIGO"), 0, 0, codigoMm);
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        RgfLayout::tituloValor(header, titulos.at(i), colunas.at(i).second, linha + 1, valorMm);
        RgfLayout::valor(detail, colunas.at(i).first, colunas.at(i).second, 0, valorMm);
    }
    rodapeTotal(grupo.footer(), colunas, true);
    // A branch without rows still prints the list's headings and its zero total.
    grupo.setPrintsOverNoRecords(true);
    section.addGroup(grupo);
    return sub;
}

// Cash by resource: no groups, the headings sit once in the title band, and the summary holds a
// single total over every row, never reset.
SubReport disponibilidade(ReportPipeline *pipeline)
{
    SubReport sub(QStringLiteral("SubDisp"), pipeline);
    ReportSection &section = sub.section();
    const double linha = RgfLayout::linhaMm;
    Band &title = section.title();
    title.setHeightMm(2 * linha + 2);
    RgfLayout::texto(title, QStringLiteral("DISPONIBILIDADE"), 0, 1, RgfLayout::larguraMm, true);
    RgfLayout::texto(title, QStringLiteral("CÓD. FONTE"), 0, linha + 1, codigoMm, true);
    RgfLayout::tituloValor(title, QStringLiteral("VALOR CONTÁBIL"), valorLeftMm, linha + 1,
                           valorMm);
    section.detail().setHeightMm(linha);
    RgfLayout::campo(section.detail(), QStringLiteral("FONCODIGO"), 0, 0, codigoMm);
    RgfLayout::valor(section.detail(), QStringLiteral("TOTAL"), valorLeftMm, 0, valorMm);
    rodapeTotal(section.summary(), {{QStringLiteral("TOTAL"), valorLeftMm}}, false);
    return sub;
}

} // namespace

// Each pipeline is bound to its dataset. The datasets are declared before the pipelines, so they
// already exist when bound.
TdmRGF_Restos::TdmRGF_Restos(Tdm &dm)
    : cdsRepasse(QStringLiteral("cdsRepasse"))
    , cdsRestos(QStringLiteral("cdsRestos"))
    , cdsDisp(QStringLiteral("cdsDisp"))
    , m_dm(dm)
    , m_pipeRepasse(cdsRepasse)
    , m_pipeRestos(cdsRestos)
    , m_pipeDisp(cdsDisp)
    , m_umaVez({QStringLiteral("UM")})
{
    // This single row is what makes the outer detail band, and with it the three sub-reports,
    // print once.
    m_umaVez.addRow({1});
    // All three datasets read through the main connection.
    for (ClientDataSet *lista : {&cdsRepasse, &cdsRestos, &cdsDisp})
        lista->SetConnection(&m_dm.Conexao);
}

TdmRGF_Restos::~TdmRGF_Restos() = default;

// Group 1 holds the earlier-year obligations and group 2 the current year's. Rows of different
// groups always differ in GRUPO. ORDER BY 1 keeps group 1 first, so the grouping on GRUPO sees
// each group in one run.
QString TdmRGF_Restos::sqlRepasse(RgfRamo ramo)
{
    static const Repasse repasses[]
            = {{1, "OBRIGAÇÕES DE REPASSE AO RPPS - EXERCÍCIO ANTERIOR", "21142990102"},
               {2, "OBRIGAÇÕES DE REPASSE AO RPPS - EXERCÍCIO ATUAL", "21142990101"}};
    return selectRepasse(repasses[0], ramo) + QStringLiteral(" UNION ")
           + selectRepasse(repasses[1], ramo) + QStringLiteral(" ORDER BY 1");
}

// Both groups read calcula_apagar at the same CORTE date. The outer select merges each resource's
// earlier-year and current-year rows into one row: a resource with 100 earlier and 40 current
// prints 100, 40 and TOTAL 140.
QString TdmRGF_Restos::sqlRestos(RgfRamo ramo)
{
    static const Resto restos[] = {{1, "RESTOS A PAGAR PROCESSADOS", "PROCESSADO"},
                                   {2, "RESTOS A PAGAR NÃO PROCESSADOS", "NPROCESSADO"}};
    // UNION ALL: two groups of one resource with equal sums are two rows to add up.
    return QStringLiteral("WITH RECURSIVE TAB AS (") + selectResto(restos[0], ramo)
           + QStringLiteral(" UNION ALL ") + selectResto(restos[1], ramo)
           + QStringLiteral(") SELECT GRUPO, NOMEGRUPO, FONCODIGO, SUM(EXERCICIO_ANT) AS "
                            "EXERCICIO_ANT, SUM(EXERCICIO_ATU) AS EXERCICIO_ATU, "
                            "SUM(EXERCICIO_ANT + EXERCICIO_ATU) AS TOTAL FROM TAB GROUP BY 1,2,3");
}

// Cash balance per resource: credits minus debits of ORDCAI for the branch's cash accounts. The
// join on CONPLA_TCE keeps only movements whose balco_tce exists in the plan. HAVING tests the
// balance cast to three decimals, so a residue such as 0.0004 counts as zero and the resource is
// left out.
QString TdmRGF_Restos::sqlDisp(RgfRamo ramo)
{
    // The same expression feeds both the select list and HAVING, so both see the same balance.
    const QString saldo = QStringLiteral("SUM(COALESCE(OD.CREDI,0) - COALESCE(OD.DEBIT,0))");
    return QStringLiteral("SELECT Z.FONCODIGO, COALESCE(") + saldo
           + QStringLiteral(",0) AS TOTAL FROM ORDCAI OD INNER JOIN DESCON_DETALHE Z ON Z.CONTA = "
                            "OD.CONTA AND Z.CONTAD = OD.CONTAD INNER JOIN DESCON Y ON Y.CONTA = "
                            "Z.CONTA INNER JOIN CONPLA_TCE P ON P.balco = Z.balco_tce WHERE "
                            "Y.EMPRESA")
           + RgfRamos::condicaoEntidade(ramo) + QStringLiteral(" AND ")
           + RgfRamos::contasCaixa(ramo) + QStringLiteral(" GROUP BY 1 HAVING CAST(COALESCE(")
           + saldo + QStringLiteral(",0) AS NUMERIC(18,3)) <> 0 ORDER BY Z.FONCODIGO ");
}

// The year is MEXER of the current qrCliente record, and the query is opened only when it is not
// already active; with no record the year is 0.
QDate TdmRGF_Restos::corte(Tdm &dm)
{
    if (!dm.qrCliente.Active())
        dm.qrCliente.Open();
    const int ano = dm.qrCliente.IsEmpty() ? 0 : dm.qrCliente.FieldByName(u"MEXER").AsInteger();
    return QDate(ano, 12, 31);
}

void TdmRGF_Restos::imprimir(int tipoEntidade, const Impressao &impressao)
{
    // abre rebuilds the report, so the callback gets the layout of the branch just opened.
    abre(RgfRamos::fromPosition(tipoEntidade));
    impressao(Relatorio());
}

void TdmRGF_Restos::abre(RgfRamo ramo)
{
    // Each dataset is closed before its statement changes and is reopened afterwards; cdsRestos
    // also gets CORTE before Open, because its statement uses that parameter.
    cdsRepasse.Close();
    cdsRepasse.SetCommandText(sqlRepasse(ramo));
    cdsRepasse.Open();
    cdsRestos.Close();
    cdsRestos.SetCommandText(sqlRestos(ramo));
    cdsRestos.SetParam(QStringLiteral("CORTE"), corte(m_dm));
    cdsRestos.Open();
    cdsDisp.Close();
    cdsDisp.SetCommandText(sqlDisp(ramo));
    cdsDisp.Open();
    // The branch name must be set before monta, which passes it to the heading.
    m_entidade = RgfRamos::nomeEntidade(m_dm, ramo);
    monta();
}

Report &TdmRGF_Restos::Relatorio()
{
    // Only the first call opens anything, and it opens the executive branch; later calls return
    // the report of whichever branch abre opened last.
    if (!m_relatorio)
        abre(RgfRamo::Executivo);
    return *m_relatorio;
}

void TdmRGF_Restos::monta()
{
    // Replacing the pointer destroys the previous report; the new one runs over the one-row table.
    m_relatorio = std::make_unique<Report>(&m_umaVez);
    Report &report = *m_relatorio;
    RgfLayout::cabecalho(report, m_dm,
                         QStringLiteral("ANEXO VII - DEMONSTRATIVO DOS RESTOS A PAGAR"),
                         m_entidade);
    report.pageHeader().setHeightMm(24);
    Band &detail = report.section().detail();
    // Sub-reports print in the order they are added: contributions, then unpaid commitments, then
    // cash.
    detail.addSubReport(repasses(&m_pipeRepasse));
    detail.addSubReport(restos(&m_pipeRestos));
    detail.addSubReport(disponibilidade(&m_pipeDisp));
}
