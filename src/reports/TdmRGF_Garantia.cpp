/*
 * Builds ANEXO V for one branch. sql() unions the external and internal selects of either the
 * guarantees or the counter-guarantees, and abre() runs both statements, looks up the entity name
 * and rebuilds the report. monta() lays out a master report over a one-record pipeline whose
 * detail band holds two sub-reports, one per list. Relatorio() builds the layout on first use even
 * when abre() has not run. Both datasets use the connection set in the constructor.
 */
#include "reports/TdmRGF_Garantia.h"

#include "reports/AnexoLayout.h"
#include "reports/RgfLayout.h"

#include "platform/report/Band.h"
#include "platform/report/DatabaseSum.h"
#include "platform/report/Group.h"
#include "platform/report/Line.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"
#include "shell/Tdm.h"

namespace {

// One select of a list: the text of NOMEGRUPO, the caption of NOMEGRUPO1 and the account prefix
// matched with LIKE.
struct Selecao
{
    const char *nomeGrupo;
    const char *nomeGrupo1;
    const char *prefixo;
};

struct Layout
{
    QString titulo;
    QString total;
};

constexpr double contaMm = 35;
constexpr double valorMm = 35;
// The description column takes whatever width is left between the code and value columns.
constexpr double descricaoMm = RgfLayout::larguraMm - contaMm - valorMm;
constexpr double valorLeftMm = RgfLayout::larguraMm - valorMm;

// VALOR is credit minus debit per account, over analytic accounts (B.TIPO = 'A') whose code starts
// with the prefix. Group by positions 1 to 5 are GRUPO, the two names, BALCO and TITCO, i.e. every
// non-aggregate column.
QString select(const Selecao &selecao, RgfRamo ramo)
{
    // A missing amount counts as 0, so that the movement's other side is not dropped.
    return QStringLiteral("SELECT 1 AS GRUPO, CAST('%1' AS VARCHAR(8)) AS NOMEGRUPO, "
                          "CAST('%2' AS VARCHAR(50)) AS NOMEGRUPO1, A.BALCO, B.TITCO, "
                          "SUM(COALESCE(A.CREDI,0) - COALESCE(A.DEBIT,0)) AS VALOR FROM "
                          "CONDIA_TCE A INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO WHERE "
                          "B.TIPO = 'A' AND A.UG")
                   .arg(QString::fromUtf8(selecao.nomeGrupo), QString::fromUtf8(selecao.nomeGrupo1))
           + RgfRamos::condicaoEntidade(ramo)
           + QStringLiteral("AND A.BALCO LIKE '%1%' GROUP BY 1,2,3,4,5")
                     .arg(QLatin1String(selecao.prefixo));
}

void cabecalhoLista(Band &header)
{
    const double linha = RgfLayout::linhaMm;
    // Two lines, the group names and then the column titles, plus a 2 mm gap.
    header.setHeightMm(2 * linha + 2);
    RgfLayout::campo(header, QStringLiteral("NOMEGRUPO"), 0, 0, 25, true);
    RgfLayout::campo(header, QStringLiteral("NOMEGRUPO1"), 25, 0, RgfLayout::larguraMm - 25, true);
    RgfLayout::texto(header, QStringLiteral("CÓD. CONTA"), 0, linha + 1, contaMm, true);
    RgfLayout::texto(header, QStringLiteral("DESCRIÇÃO"), contaMm, linha + 1, descricaoMm, true);
    RgfLayout::tituloValor(header, QStringLiteral("VALOR CONTÁBIL"), valorLeftMm, linha + 1,
                           valorMm);
}

void rodapeLista(Band &footer, const QString &legenda)
{
    footer.setHeightMm(RgfLayout::linhaMm + 3);
    footer.add(Line(QRectF(0, 0.5, RgfLayout::larguraMm, 0)));
    RgfLayout::texto(footer, legenda, 0, 1, valorLeftMm, true);
    DatabaseSum total(QStringLiteral("VALOR"), QRectF(valorLeftMm, 1, valorMm, RgfLayout::linhaMm));
    // Resetting on GRUPO makes the footer total cover only the list of this sub-report.
    total.setResetGroupField(QStringLiteral("GRUPO"));
    total.setDisplayFormat(AnexoLayout::formatoValor);
    total.setBold(true);
    footer.add(total);
}

// A list as a sub-report: its title, one group on GRUPO, a line per account.
void lista(Band &detail, const QString &nome, ReportPipeline *pipeline, const Layout &layout)
{
    SubReport sub(nome, pipeline);
    ReportSection &section = sub.section();
    section.title().setHeightMm(RgfLayout::linhaMm + 2);
    RgfLayout::texto(section.title(), layout.titulo, 0, 1, RgfLayout::larguraMm, true);
    Group grupo(QStringLiteral("GRUPO"));
    cabecalhoLista(grupo.header());
    rodapeLista(grupo.footer(), layout.total);
    // A branch without rows still prints the list's headings and its zero total.
    grupo.setPrintsOverNoRecords(true);
    section.addGroup(grupo);
    section.detail().setHeightMm(RgfLayout::linhaMm);
    RgfLayout::campo(section.detail(), QStringLiteral("BALCO"), 0, 0, contaMm);
    RgfLayout::campo(section.detail(), QStringLiteral("TITCO"), contaMm, 0, descricaoMm);
    RgfLayout::valor(section.detail(), QStringLiteral("VALOR"), valorLeftMm, 0, valorMm);
    detail.addSubReport(sub);
}

} // namespace

TdmRGF_Garantia::TdmRGF_Garantia(Tdm &dm)
    : cdsGarantia(QStringLiteral("cdsGarantia"))
    , cdsContrGar(QStringLiteral("cdsContrGar"))
    , m_dm(dm)
    , m_pipeGarantia(cdsGarantia)
    , m_pipeContrGar(cdsContrGar)
    , m_umaVez({QStringLiteral("UM")})
{
    // Without this single row the master detail band, and with it both lists, would not print.
    m_umaVez.addRow({1});
    cdsGarantia.SetConnection(&m_dm.Conexao);
    cdsContrGar.SetConnection(&m_dm.Conexao);
}

TdmRGF_Garantia::~TdmRGF_Garantia() = default;

QString TdmRGF_Garantia::sql(Lista lista, RgfRamo ramo)
{
    // External first, internal second within each list; ORDER BY then reorders the merged rows.
    static const Selecao garantias[]
            = {{"EXTERNAS", "Execução de Garantias Concedidas no Exterior", "8121102"},
               {"INTERNAS", "Execução de Garantias Concedidas no País", "8121101"}};
    static const Selecao contragarantias[]
            = {{"EXTERNAS", "Execução de Contragarantias Concedidas no Exterior", "8121104"},
               {"INTERNAS", "Execução de Contragarantias Concedidas no País", "8121103"}};
    // Index 0 is always the external select and index 1 the internal one, whichever list is
    // chosen.
    const Selecao *selecoes = lista == Lista::Garantias ? garantias : contragarantias;
    // ORDER BY 4 sorts the merged rows by BALCO, so the accounts of both selects interleave by
    // code.
    return select(selecoes[0], ramo) + QStringLiteral(" UNION ") + select(selecoes[1], ramo)
           + QStringLiteral(" ORDER BY 4");
}

void TdmRGF_Garantia::imprimir(int tipoEntidade, const Impressao &impressao)
{
    // fromPosition maps the radio position to a branch; the report is rebuilt inside abre before
    // being handed on.
    abre(RgfRamos::fromPosition(tipoEntidade));
    impressao(Relatorio());
}

void TdmRGF_Garantia::abre(RgfRamo ramo)
{
    // Each dataset is closed before its command text changes, so Open runs the new statement and
    // not the old one.
    cdsGarantia.Close();
    cdsGarantia.SetCommandText(sql(Lista::Garantias, ramo));
    cdsGarantia.Open();
    cdsContrGar.Close();
    cdsContrGar.SetCommandText(sql(Lista::Contragarantias, ramo));
    cdsContrGar.Open();
    m_entidade = RgfRamos::nomeEntidade(m_dm, ramo);
    // monta runs after the entity name is set, so the new report header shows the branch just
    // opened.
    monta();
}

Report &TdmRGF_Garantia::Relatorio()
{
    // Only builds a layout; it does not open the datasets, so without a prior abre the lists print
    // whatever the datasets hold.
    if (!m_relatorio)
        monta();
    return *m_relatorio;
}

void TdmRGF_Garantia::monta()
{
    // Replaces any earlier report. The pipelines it refers to are members, so they outlive it.
    m_relatorio = std::make_unique<Report>(&m_umaVez);
    Report &report = *m_relatorio;
    RgfLayout::cabecalho(
            report, m_dm,
            QStringLiteral("ANEXO V - DEMONSTRATIVO DAS GARANTIAS E CONTRAGARANTIAS DE VALORES"),
            m_entidade);
    report.pageHeader().setHeightMm(24);
    Band &detail = report.section().detail();
    lista(detail, QStringLiteral("SubGarantia"), &m_pipeGarantia,
          {QStringLiteral("GARANTIAS"), QStringLiteral("TOTAL DAS GARANTIAS DE VALORES")});
    lista(detail, QStringLiteral("SubContrGar"), &m_pipeContrGar,
          {QStringLiteral("CONTRAGARANTIAS"),
           QStringLiteral("TOTAL DAS CONTRAGARANTIAS DE VALORES")});
}
