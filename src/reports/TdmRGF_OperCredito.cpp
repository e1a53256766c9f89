/*
 * Builds ANEXO VI for one branch from four lists over one calendar year. The lists are
 * credit-operation revenue (internal and external, each with plain, deducted and deduction lines),
 * other credit-operation revenue, and two sets of patrimonial accounts. abre() reads the year from
 * the client record and opens the four datasets from 1 January to 31 December of that year. It
 * then computes totals II to VII into a one-row totals pipeline and rebuilds the report. monta()
 * stacks four sub-reports in the detail band of a one-record master report; totals II to VII print
 * from the totals pipeline, not from sums over the lists. calculaTotais must run before monta,
 * because monta hands m_resumo to the report.
 */
#include "reports/TdmRGF_OperCredito.h"

#include "reports/AnexoLayout.h"
#include "reports/AnexoValor.h"
#include "reports/RgfLayout.h"

#include "platform/dataset/Field.h"
#include "platform/report/Band.h"
#include "platform/report/DatabaseSum.h"
#include "platform/report/Group.h"
#include "platform/report/Line.h"
#include "platform/report/Memo.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"
#include "shell/Tdm.h"

#include <QDate>

#include <span>

namespace {

// Chooses the join chain: straight from the revenue code, or through the deduction that points at
// it.
enum class Juncao { Receita, Deducao };
// Chooses how CODRE and NOMRE are written and whether the amount is negated.
enum class Nome { Simples, Negativo, Deducao };

// One select of a revenue list: its GRUPO and TIPO numbers, NOMEGRUPO text, join, naming, and the
// conditions on the revenue code and on the origin code.
struct Receita
{
    int grupo;
    int tipo;
    const char *nomeGrupo;
    Juncao juncao;
    Nome nome;
    const char *condicaoCodigo;
    const char *condicaoGrupo;
};

const char *const codigoSimples = "(B.CODRE NOT LIKE '9%')";
const char *const codigoNegativo = "((B.CODRE NOT LIKE '999%') AND (B.CODRE NOT LIKE '95%'))";
const char *const codigoDeducao = "((B.CODRE LIKE '9%') AND (B.CODRE NOT LIKE '999%') AND "
                                  "(B.CODRE NOT LIKE '95%'))";
const char *const grupoInternas = "((Z.CODRENUMERO LIKE '211%') AND (Z.CODRENUMERO NOT LIKE "
                                  "'2118015%') AND (Z.CODRENUMERO NOT LIKE '2118016%'))";
const char *const grupoInternasDeduzidas
        = "((Z.CODRENUMERO LIKE '2118015%') OR (Z.CODRENUMERO LIKE '2118016%'))";
const char *const grupoExternas = "((Z.CODRENUMERO LIKE '212%') AND (Z.CODRENUMERO NOT LIKE "
                                  "'2128015%') AND (Z.CODRENUMERO NOT LIKE '2128016%'))";
const char *const grupoExternasDeduzidas
        = "((Z.CODRENUMERO LIKE '2128015%') OR (Z.CODRENUMERO LIKE '2128016%'))";
// Matches the same origin prefixes as the deducted internal and external lines, both with the
// 2118016 and with the 2128016 prefix.
const char *const grupoOutras
        = "((Z.CODRENUMERO LIKE '2118016%') OR (Z.CODRENUMERO LIKE '2128016%'))";

// Six selects: GRUPO 1 internal and 2 external, and within each, TIPO 1 plain, 2 negated, 3
// deductions. The ORDER BY on GRUPO and TIPO keeps them in that order.
const Receita operacoes[] = {
        {1, 1, "INTERNAS", Juncao::Receita, Nome::Simples, codigoSimples, grupoInternas},
        {1, 2, "INTERNAS", Juncao::Receita, Nome::Negativo, codigoNegativo, grupoInternasDeduzidas},
        {1, 3, "INTERNAS", Juncao::Deducao, Nome::Deducao, codigoDeducao, grupoInternas},
        {2, 1, "EXTERNAS", Juncao::Receita, Nome::Simples, codigoSimples, grupoExternas},
        {2, 2, "EXTERNAS", Juncao::Receita, Nome::Negativo, codigoNegativo, grupoExternasDeduzidas},
        {2, 3, "EXTERNAS", Juncao::Deducao, Nome::Deducao, codigoDeducao, grupoExternas}};

// nomeGrupo is null here; selectOutra never reads it, so the null is not dereferenced.
const Receita outrasOperacoes[]
        = {{1, 1, nullptr, Juncao::Receita, Nome::Simples, codigoSimples, grupoOutras},
           {1, 2, nullptr, Juncao::Deducao, Nome::Deducao, codigoDeducao, grupoOutras}};

// Account prefixes matched with LIKE. The first one is also the prefix contaARO looks for.
const char *const contasPatri[]
        = {"212110205", "8536", "89311", "89312", "89313", "89321", "89322", "89323", "8934"};
const char *const contasPatriOutras[] = {"8933101", "8933102", "8933103"};

QString juncao(Juncao tipo)
{
    // Z is the origin code of the revenue code C, and X, reached through Z.N3, gives the caption
    // NOMEGRUPO1.
    if (tipo == Juncao::Receita)
        return QStringLiteral("FROM RECEIT A INNER JOIN RECDIS B ON b.FICHA = a.ficha INNER JOIN "
                              "RECTAB C ON C.CODRE = B.CODRE INNER JOIN RECTAB Z ON Z.CODRE = "
                              "C.CODRE_ORIGEM INNER JOIN RECTAB X ON X.CODRE = Z.N3 ");
    // A deduction line is reported under the revenue code it deducts from.
    return QStringLiteral("FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.ficha INNER JOIN "
                          "RECTAB C ON C.CODRE = B.CODRE INNER JOIN RECORC_DEDUCOES D ON "
                          "D.CODRE_REF = B.CODRE INNER JOIN RECDIS W ON W.FICHA = D.FICHA INNER "
                          "JOIN RECTAB Y ON Y.CODRE = W.CODRE INNER JOIN RECTAB Z ON Z.CODRE = "
                          "Y.CODRE_ORIGEM INNER JOIN RECTAB X ON X.CODRE = Z.N3 ");
}

QString codigoNome(Nome nome)
{
    // Nome::Deducao breaks out of the switch to the return below, so every enumerator has a
    // result.
    switch (nome) {
    case Nome::Simples:
        return QStringLiteral("B.CODRE AS CODRE, C.NOMRE AS NOMRE");
    case Nome::Negativo:
        return QStringLiteral("B.CODRE AS CODRE, '(-) ' || C.NOMRE AS NOMRE");
    case Nome::Deducao:
        break;
    }
    // A deduction is listed under its own code with a leading 9; a W.CODRE of "1234" becomes
    // "91234".
    return QStringLiteral("'9' || W.CODRE AS CODRE, C.NOMRE AS NOMRE");
}

QString condicoes(const Receita &receita, RgfRamo ramo)
{
    // The window uses the launch date and the :INICIO and :FIM parameters bound by abreLista.
    return QStringLiteral("WHERE (A.DTLAN BETWEEN :INICIO AND :FIM) AND B.EMPRESA")
           + RgfRamos::condicaoEntidade(ramo)
           + QStringLiteral("AND B.EXTRA = 'N' AND C.TIPO = 'A' AND %1 AND %2 ")
                     .arg(QLatin1String(receita.condicaoCodigo),
                          QLatin1String(receita.condicaoGrupo));
}

QString selectOperacao(const Receita &receita, RgfRamo ramo)
{
    // Lines named with "(-) " are negated, so they lower the group total.
    const QString valor = receita.nome == Nome::Negativo ? QStringLiteral("SUM(A.VAREC) * -1")
                                                         : QStringLiteral("SUM(A.VAREC)");
    // The two int args fill %1 and %2; the last arg fills %3 to %5. %4 expands to two columns, so
    // the positions are GRUPO, TIPO, NOMEGRUPO, CODRE, NOMRE, NOMEGRUPO1, TOTALREC, and GROUP BY 1
    // to 6 covers every column except the sum.
    return QStringLiteral("SELECT %1 AS GRUPO, %2 AS TIPO, '%3' AS NOMEGRUPO, %4, X.NOMRE AS "
                          "NOMEGRUPO1, %5 AS TOTALREC ")
                   .arg(receita.grupo)
                   .arg(receita.tipo)
                   .arg(QLatin1String(receita.nomeGrupo), codigoNome(receita.nome), valor)
           + juncao(receita.juncao) + condicoes(receita, ramo)
           + QStringLiteral("GROUP BY 1,2,3,4,5,6");
}

QString selectOutra(const Receita &receita, RgfRamo ramo)
{
    // Positions 1 to 4 are GRUPO, TIPO, CODRE and NOMRE, since codigoNome yields two columns;
    // GROUP BY 1 to 4 covers every column except the sum.
    return QStringLiteral("SELECT %1 AS GRUPO, %2 AS TIPO, %3, SUM(A.VAREC) AS TOTALREC ")
                   .arg(receita.grupo)
                   .arg(receita.tipo)
                   .arg(codigoNome(receita.nome))
           + juncao(receita.juncao) + condicoes(receita, ramo) + QStringLiteral("GROUP BY 1,2,3,4");
}

QString patrimoniais(std::span<const char *const> prefixos, RgfRamo ramo)
{
    // Each prefix becomes one OR term; {"8536", "8934"} gives "(A.BALCO LIKE '8536%') OR (A.BALCO
    // LIKE '8934%')".
    QStringList termos;
    for (const char *prefixo : prefixos)
        termos << QStringLiteral("(A.BALCO LIKE '%1%')").arg(QLatin1String(prefixo));
    // A missing amount counts as 0, so that the movement's other side is not dropped.
    return QStringLiteral("SELECT A.BALCO, B.TITCO, SUM(COALESCE(A.CREDI,0) - "
                          "COALESCE(A.DEBIT,0)) AS VALOR FROM CONDIA_TCE A INNER JOIN CONPLA_TCE "
                          "B ON B.BALCO = A.BALCO WHERE A.DATAE BETWEEN :INICIO AND :FIM AND A.UG")
           + RgfRamos::condicaoEntidade(ramo) + QStringLiteral("AND ( ")
           + termos.join(QStringLiteral(" OR ")) + QStringLiteral(") GROUP BY 1,2 ORDER BY 1");
}

// ---- Layout ----

// Wide enough for a dotted revenue code of 26 characters and a gap before the description.
constexpr double contaMm = 42;
constexpr double valorMm = 35;
// The description column takes whatever width is left between the code and value columns.
constexpr double descricaoMm = RgfLayout::larguraMm - contaMm - valorMm;
constexpr double valorLeftMm = RgfLayout::larguraMm - valorMm;
// The name under which monta registers m_resumo; total fields look their amounts up through it.
const QString totaisPipeline = QStringLiteral("Totais");

void colunas(Band &band, double top)
{
    RgfLayout::texto(band, QStringLiteral("CÓD. CONTA"), 0, top, contaMm, true);
    RgfLayout::texto(band, QStringLiteral("DESCRIÇÃO"), contaMm, top, descricaoMm, true);
    RgfLayout::tituloValor(band, QStringLiteral("VALOR CONTÁBIL"), valorLeftMm, top, valorMm);
}

// Bold titles one below the other, then the column titles.
void titulos(Band &band, const QStringList &textos)
{
    // With two titles, they sit at 1 and 1 + linhaMm, the column titles at 1 + 2·linhaMm, and the
    // band is 1 + 3·linhaMm + 1 high.
    double top = 1;
    for (const QString &texto : textos) {
        RgfLayout::texto(band, texto, 0, top, RgfLayout::larguraMm, true);
        top += RgfLayout::linhaMm;
    }
    colunas(band, top);
    band.setHeightMm(top + RgfLayout::linhaMm + 1);
}

void linhas(Band &detail, const QString &codigo, const QString &nome, const QString &valor)
{
    detail.setHeightMm(RgfLayout::linhaMm);
    RgfLayout::campo(detail, codigo, 0, 0, contaMm);
    RgfLayout::campo(detail, nome, contaMm, 0, descricaoMm);
    RgfLayout::valor(detail, valor, valorLeftMm, 0, valorMm);
}

// Bold totals with their captions, one a line, under a rule; the amounts are fields of the
// totals pipeline.
void rodapeTotais(Band &band, const QList<std::pair<QString, QString>> &linhasTotais)
{
    band.add(Line(QRectF(0, 0.5, RgfLayout::larguraMm, 0)));
    double top = 1;
    for (const auto &[legenda, campo] : linhasTotais) {
        // The captions of III and IV take two lines.
        const double altura = legenda.size() > 80 ? 2 * RgfLayout::linhaMm : RgfLayout::linhaMm;
        // The memo stops 2 mm short of the value column, so a wrapped caption does not run into
        // the amount.
        Memo memo(QRectF(0, top, valorLeftMm - 2, altura));
        memo.setText(legenda);
        memo.setBold(true);
        // A fixed height keeps each following total at the top computed here.
        memo.setStretches(false);
        band.add(memo);
        // The value is the field named campo of the totals pipeline, e.g. "III", not a sum over
        // the sub-report's rows.
        RgfLayout::valor(band, campo, valorLeftMm, top, valorMm, true, totaisPipeline);
        top += altura;
    }
    // Each caption's height accumulates into top, so the band is sized to fit every caption with 1
    // mm to spare.
    band.setHeightMm(top + 1);
}

SubReport receitas(ReportPipeline *pipeline)
{
    SubReport sub(QStringLiteral("SubOperCred"), pipeline);
    ReportSection &section = sub.section();
    Group grupo(QStringLiteral("GRUPO"));
    Band &header = grupo.header();
    RgfLayout::campo(header, QStringLiteral("NOMEGRUPO"), 0, 1, 25, true);
    RgfLayout::campo(header, QStringLiteral("NOMEGRUPO1"), 25, 1, RgfLayout::larguraMm - 25, true);
    colunas(header, RgfLayout::linhaMm + 1);
    // Two lines: the group names at 1 mm and the column titles below them, plus a 2 mm gap.
    header.setHeightMm(2 * RgfLayout::linhaMm + 2);
    Band &footer = grupo.footer();
    footer.setHeightMm(RgfLayout::linhaMm + 3);
    footer.add(Line(QRectF(0, 0.5, RgfLayout::larguraMm, 0)));
    RgfLayout::texto(footer, QStringLiteral("I - TOTAL DAS CONTAS DE RECEITA"), 0, 1, valorLeftMm,
                     true);
    DatabaseSum soma(QStringLiteral("TOTALREC"),
                     QRectF(valorLeftMm, 1, valorMm, RgfLayout::linhaMm));
    soma.setResetGroupField(QStringLiteral("GRUPO"));
    soma.setDisplayFormat(AnexoLayout::formatoValor);
    soma.setBold(true);
    footer.add(soma);
    // A branch without rows still prints the list's headings and its zero total.
    grupo.setPrintsOverNoRecords(true);
    section.addGroup(grupo);
    linhas(section.detail(), QStringLiteral("CODRE"), QStringLiteral("NOMRE"),
           QStringLiteral("TOTALREC"));
    return sub;
}

SubReport contas(const QString &nome, ReportPipeline *pipeline, const QStringList &textos,
                 const QList<std::pair<QString, QString>> &linhasTotais)
{
    SubReport sub(nome, pipeline);
    titulos(sub.section().title(), textos);
    linhas(sub.section().detail(), QStringLiteral("BALCO"), QStringLiteral("TITCO"),
           QStringLiteral("VALOR"));
    rodapeTotais(sub.section().summary(), linhasTotais);
    return sub;
}

// Wraps a Decimal so it can be stored as a cell of the totals pipeline.
QVariant decimal(const Decimal &value)
{
    return QVariant::fromValue(value);
}

} // namespace

// III = I + II: credit-operation revenue plus the patrimonial accounts.
Decimal TdmRGF_OperCredito::Totais::limite() const
{
    return AnexoValor::mais(totalOperCred, totalContasPatrim);
}

// VII = V + VI: the other patrimonial accounts plus the other revenue.
Decimal TdmRGF_OperCredito::Totais::outrasOperacoes() const
{
    return AnexoValor::mais(totalPatriOutros, totalOperCredOutros);
}

TdmRGF_OperCredito::TdmRGF_OperCredito(Tdm &dm)
    : cdsOperCred(QStringLiteral("cdsOperCred"))
    , cdsOperCredOutros(QStringLiteral("cdsOperCredOutros"))
    , cdsPatri(QStringLiteral("cdsPatri"))
    , cdsPatriOutros(QStringLiteral("cdsPatriOutros"))
    , m_dm(dm)
    , m_pipeOperCred(cdsOperCred)
    , m_pipeOperCredOutros(cdsOperCredOutros)
    , m_pipePatri(cdsPatri)
    , m_pipePatriOutros(cdsPatriOutros)
    , m_umaVez({QStringLiteral("UM")})
{
    m_umaVez.addRow({1});
    for (ClientDataSet *lista : {&cdsOperCred, &cdsOperCredOutros, &cdsPatri, &cdsPatriOutros})
        lista->SetConnection(&m_dm.Conexao);
}

TdmRGF_OperCredito::~TdmRGF_OperCredito() = default;

QString TdmRGF_OperCredito::sqlOperCred(RgfRamo ramo)
{
    QStringList selects;
    for (const Receita &receita : operacoes)
        selects << selectOperacao(receita, ramo);
    // Rows come out by GRUPO, TIPO, then CODRE.
    return selects.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1,2,4 ");
}

QString TdmRGF_OperCredito::sqlOperCredOutros(RgfRamo ramo)
{
    QStringList selects;
    for (const Receita &receita : outrasOperacoes)
        selects << selectOutra(receita, ramo);
    // Rows come out by GRUPO, TIPO, then CODRE.
    return selects.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1,2,3");
}

QString TdmRGF_OperCredito::sqlPatri(RgfRamo ramo)
{
    return patrimoniais(contasPatri, ramo);
}

QString TdmRGF_OperCredito::sqlPatriOutros(RgfRamo ramo)
{
    return patrimoniais(contasPatriOutras, ramo);
}

// Dots are removed before comparing, so both "212110205" and a dotted form such as
// "2.1.2.1.1.02.05" match.
bool TdmRGF_OperCredito::contaARO(const QString &balco)
{
    QString semPontos = balco;
    semPontos.remove(QLatin1Char('.'));
    return semPontos.startsWith(QLatin1String("212110205"));
}

void TdmRGF_OperCredito::imprimir(int tipoEntidade, const Impressao &impressao)
{
    abre(RgfRamos::fromPosition(tipoEntidade));
    impressao(Relatorio());
}

void TdmRGF_OperCredito::abre(RgfRamo ramo)
{
    if (!m_dm.qrCliente.Active())
        m_dm.qrCliente.Open();
    // MEXER of the client record is the year; when there is no client record the year is 0.
    const int ano = m_dm.qrCliente.IsEmpty() ? 0 : m_dm.qrCliente.FieldByName(u"MEXER").AsInteger();
    // All four lists use the same year, so their windows match.
    abreLista(cdsOperCred, sqlOperCred(ramo), ano);
    abreLista(cdsOperCredOutros, sqlOperCredOutros(ramo), ano);
    abreLista(cdsPatri, sqlPatri(ramo), ano);
    abreLista(cdsPatriOutros, sqlPatriOutros(ramo), ano);
    m_entidade = RgfRamos::nomeEntidade(m_dm, ramo);
    // calculaTotais fills m_resumo, which monta then registers, so this order is required.
    calculaTotais();
    monta();
}

void TdmRGF_OperCredito::abreLista(ClientDataSet &lista, const QString &sql, int ano)
{
    lista.Close();
    lista.SetCommandText(sql);
    lista.SetParam(QStringLiteral("INICIO"), QDate(ano, 1, 1));
    lista.SetParam(QStringLiteral("FIM"), QDate(ano, 12, 31));
    lista.Open();
}

void TdmRGF_OperCredito::calculaTotais()
{
    // Resets all totals first, so a second abre starts from zero instead of adding to the ARO
    // total of the previous branch.
    m_totais = Totais();
    m_totais.totalOperCred = AnexoValor::soma(cdsOperCred, u"TOTALREC");
    m_totais.totalContasPatrim = AnexoValor::soma(cdsPatri, u"VALOR");
    // IV adds only the patrimonial rows whose account passes contaARO.
    for (cdsPatri.First(); !cdsPatri.Eof(); cdsPatri.Next()) {
        if (contaARO(cdsPatri.FieldByName(u"BALCO").AsString()))
            m_totais.totalARO = AnexoValor::mais(m_totais.totalARO,
                                                 cdsPatri.FieldByName(u"VALOR").AsDecimal());
    }
    // Puts the cursor back on the first record instead of leaving it at Eof after the loop.
    cdsPatri.First();
    m_totais.totalPatriOutros = AnexoValor::soma(cdsPatriOutros, u"VALOR");
    m_totais.totalOperCredOutros = AnexoValor::soma(cdsOperCredOutros, u"TOTALREC");
    // One column per total, named as the fields the summary bands ask for.
    m_resumo = std::make_unique<TablePipeline>(
            QStringList {QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"),
                         QStringLiteral("V"), QStringLiteral("VI"), QStringLiteral("VII")});
    // Values in column order: II, III = I + II, IV, V, VI, VII = V + VI.
    m_resumo->addRow({decimal(m_totais.totalContasPatrim), decimal(m_totais.limite()),
                      decimal(m_totais.totalARO), decimal(m_totais.totalPatriOutros),
                      decimal(m_totais.totalOperCredOutros), decimal(m_totais.outrasOperacoes())});
}

Report &TdmRGF_OperCredito::Relatorio()
{
    // Without a prior abre, the report is opened for the Executivo branch.
    if (!m_relatorio)
        abre(RgfRamo::Executivo);
    return *m_relatorio;
}

void TdmRGF_OperCredito::monta()
{
    m_relatorio = std::make_unique<Report>(&m_umaVez);
    Report &report = *m_relatorio;
    // The totals pipeline is registered before the sub-reports that read fields from it.
    report.addPipeline(totaisPipeline, m_resumo.get());
    RgfLayout::cabecalho(report, m_dm,
                         QStringLiteral("ANEXO VI - DEMONSTRATIVO DAS OPERAÇÕES DE CRÉDITO"),
                         m_entidade);
    report.pageHeader().setHeightMm(24);
    Band &detail = report.section().detail();
    // Revenue list, patrimonial accounts with II to IV, other patrimonial accounts with V, then
    // other revenue with VI and VII, in that order.
    detail.addSubReport(receitas(&m_pipeOperCred));
    detail.addSubReport(contas(
            QStringLiteral("SubPatri"), &m_pipePatri, {QStringLiteral("CONTAS PATRIMONIAIS")},
            {{QStringLiteral("II - TOTAL DAS CONTAS PATRIMONIAIS"), QStringLiteral("II")},
             {QStringLiteral("III - TOTAL DAS OPERAÇÕES DE CRÉDITO, PARA FINS DA APURAÇÃO DO "
                             "CUMPRIMENTO DO LIMITE (I + II)"),
              QStringLiteral("III")},
             {QStringLiteral("IV - TOTAL DAS OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA RECEITA "
                             "ORÇAMENTÁRIA - ARO, PARA FINS DA APURAÇÃO DO CUMPRIMENTO DO LIMITE"),
              QStringLiteral("IV")}}));
    detail.addSubReport(
            contas(QStringLiteral("SubPatriOutros"), &m_pipePatriOutros,
                   {QStringLiteral("OUTRAS OPERAÇÕES QUE INTEGRAM A DÍVIDA CONSOLIDADA"),
                    QStringLiteral("CONTAS PATRIMONIAIS")},
                   {{QStringLiteral("V - TOTAL DAS CONTAS PATRIMONIAIS"), QStringLiteral("V")}}));
    // Unlike the revenue list, this sub-report has no group: one title, its lines and a summary
    // with VI and VII.
    SubReport outras(QStringLiteral("SubOperCredOutros"), &m_pipeOperCredOutros);
    titulos(outras.section().title(), {QStringLiteral("CONTAS DE RECEITA")});
    linhas(outras.section().detail(), QStringLiteral("CODRE"), QStringLiteral("NOMRE"),
           QStringLiteral("TOTALREC"));
    rodapeTotais(
            outras.section().summary(),
            {{QStringLiteral("VI - TOTAL DAS CONTAS DE RECEITA"), QStringLiteral("VI")},
             {QStringLiteral("VII - OUTRAS OPERAÇÕES QUE INTEGRAM A DÍVIDA CONSOLIDADA (V + VI)"),
              QStringLiteral("VII")}});
    detail.addSubReport(outras);
}
