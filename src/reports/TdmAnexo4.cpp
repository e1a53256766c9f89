#include "reports/TdmAnexo4.h"

#include "reports/AnexoLayout.h"
#include "reports/AnexoValor.h"

#include "platform/report/Band.h"
#include "platform/report/Box.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/DataField.h"
#include "platform/report/DatabaseSum.h"
#include "platform/report/Group.h"
#include "platform/report/Label.h"
#include "platform/report/Line.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"

using namespace AnexoValor;

namespace {

// Height of one printed line in millimetres, used for detail, group headers and footers.
constexpr double lineMm = 4.5;
// Page header height; the heading box drawn at 37 mm with a height of 6 mm ends at 43 mm, inside
// it.
constexpr double headerMm = 44;

// D is the expense category and E its subdivisions, so every subdivision of a matching category
// gives one output row.
const QString categoryJoin
        = QStringLiteral("FROM TABCATEC D "
                         "INNER JOIN TABCATEC_SUB E ON E.CATEGORIA = D.CATEGORIA "
                         "AND E.GRUPO = D.GRUPO AND E.MODALIDADE = D.MODALIDADE "
                         "AND E.ELEMENTO = D.ELEMENTO AND E.DESDOBRO = D.DESDOBRO ");

// The settled amount of a line: a sub-query over the settlements of the entity and period.
QString settled(const QString &sum, const QString &entity, const QString &condition)
{
    // COALESCE turns a line without settlements into 0 instead of null. The caller's condition is
    // appended after the date window bound to :DTINI and :DTFIM. The entity filter comes before
    // the window.
    return QStringLiteral("COALESCE((SELECT ") + sum
           + QStringLiteral(" FROM VIEWLIQ A "
                            "INNER JOIN DESPES C ON C.PKEMP = A.PKEMP "
                            "INNER JOIN DESDIS B ON B.FICHA = C.FICHA "
                            "WHERE B.EXTRA = 'N' ")
           + entity + QStringLiteral("            AND A.DATAE BETWEEN :DTINI AND :DTFIM ")
           + condition + QStringLiteral("), 0) AS VALORLIQ ");
}

QList<AnexoColuna> colunasDespesa()
{
    return {{QStringLiteral("Natureza"), QStringLiteral("CATEC"), 40, false},
            {QStringLiteral("Descrição"), QStringLiteral("NOME"), 122, false},
            {QStringLiteral("Valor Liquidado"), QStringLiteral("VALORLIQ"), 35, true}};
}

void cabecalhoDespesa(Band &header)
{
    header.setHeightMm(headerMm);
    header.add(Box(QRectF(0, 37, AnexoLayout::larguraMm, 6)));
    Label heading(QStringLiteral("TOTAL DAS DESPESAS DE CAPITAL"),
                  QRectF(0, 37.5, AnexoLayout::larguraMm, 5));
    heading.setBold(true);
    heading.setAlignment(Qt::AlignCenter);
    header.add(heading);
}

// The group on TIPO: its text in bold above the lines, "SUBTOTAL" with their sum below.
Group grupoTipo()
{
    Group tipo(QStringLiteral("TIPO"));
    tipo.setKeepTogether(true);
    tipo.header().setHeightMm(lineMm);
    DataField texto(QStringLiteral("TIPO"), QRectF(0, 0, AnexoLayout::larguraMm, lineMm));
    texto.setBold(true);
    tipo.header().add(texto);
    // The value column takes the rightmost 35 mm, the same width as the VALORLIQ column of
    // colunasDespesa, so the subtotal lines up under the amounts.
    const double valueLeft = AnexoLayout::larguraMm - 35;
    tipo.footer().setHeightMm(lineMm);
    Label subtotal(QStringLiteral("SUBTOTAL"), QRectF(0, 0, valueLeft, lineMm));
    subtotal.setBold(true);
    tipo.footer().add(subtotal);
    DatabaseSum soma(QStringLiteral("VALORLIQ"), QRectF(valueLeft, 0, 35, lineMm));
    // The sum resets on TIPO, so each SUBTOTAL covers only the lines of its own type.
    soma.setResetGroupField(QStringLiteral("TIPO"));
    soma.setDisplayFormat(AnexoLayout::formatoValor);
    soma.setBold(true);
    tipo.footer().add(soma);
    return tipo;
}

void despesa(Report &report, const TotaisAnexo4 &totais)
{
    const QList<AnexoColuna> colunas = colunasDespesa();
    Group grupo(QStringLiteral("GRUPO"));
    grupo.setKeepTogether(true);
    AnexoLayout::titulos(grupo.header(), QString(), colunas);
    grupo.footer().add(Line(QRectF(0, 0, AnexoLayout::larguraMm, 0)));
    AnexoLayout::linha(grupo.footer(), QStringLiteral("TOTAL I"), totais.totalI, true);
    report.section().addGroup(grupo);
    report.section().addGroup(grupoTipo());
    AnexoLayout::detalhe(report.section().detail(), colunas);
}

SubReport receita(ReportPipeline *pipeline, const TotaisAnexo4 &totais)
{
    SubReport receita = AnexoLayout::tabela(QStringLiteral("receita"), pipeline,
                                            QStringLiteral("RECEITA DE OPERAÇÕES DE CRÉDITO"),
                                            AnexoLayout::colunasContas());
    Band &summary = receita.section().summary();
    AnexoLayout::linha(summary, QStringLiteral("TOTAL II"), totais.totalII, true);
    AnexoLayout::linha(summary,
                       QStringLiteral("Operações de Crédito que excederam as despesas de capital"),
                       totais.excesso, true);
    return receita;
}

} // namespace

TdmAnexo4::TdmAnexo4(Tdm &dm, Impressao impressao)
    : AnexoModulo(dm, std::move(impressao))
    , cdsAnexo4_Desp(QStringLiteral("cdsAnexo4_Desp"))
    , cdsAnexo4_Rec(QStringLiteral("cdsAnexo4_Rec"))
{ }

NamedStatement TdmAnexo4::sqlDespesa(const AnexoPeriodo &periodo)
{
    const QString entity = AnexoSql::getFiltroEntidade(QStringLiteral("B"), periodo.entidade);
    // The first part's sub-query is not tied to D or E, so every category-4 line shows the same
    // value. The second part ties CATEC and SUBDESDOBRO to the line and negates the sum. UNION
    // drops duplicate rows, and ORDER BY 3 sorts by CATEC.
    const QString sql
            = QStringLiteral("SELECT 1 AS GRUPO, CAST('Despesas de Capital' AS VARCHAR(30)) AS "
                             "TIPO, E.CATECSUB AS CATEC, E.NOME, ")
              + settled(QStringLiteral("SUM(A.VADEM)"), entity,
                        QStringLiteral(" AND COALESCE(SUBSTRING(C.CATEC_ANT FROM 1 FOR 1), "
                                       "C.CATEGORIA) = '4'"))
              + categoryJoin + QStringLiteral("WHERE D.CATEGORIA = '4' AND D.GRUPO = '0' ")
              + QStringLiteral("UNION SELECT 1 AS GRUPO, CAST('Deduções' AS VARCHAR(30)) AS TIPO, "
                               "E.CATECSUB AS CATEC, E.NOME, ")
              + settled(QStringLiteral("SUM(A.VADEM) * -1"), entity,
                        QStringLiteral(" AND COALESCE(C.CATEC_ANT, C.CATEC) = D.CATEC "
                                       "AND C.SUBDESDOBRO = E.SUBDESDOBRO"))
              + categoryJoin
              + QStringLiteral("WHERE ((D.CATEC = '4.5.90.66.01') OR (D.CATEC = '4.5.90.66.02')) "
                               "AND (E.SUBDESDOBRO LIKE '01%') ORDER BY 3");
    NamedStatement statement {sql, {}};
    statement.setParam(QStringLiteral("DTINI"), periodo.dtIni);
    statement.setParam(QStringLiteral("DTFIM"), periodo.dtFim);
    // EMPRESA is bound only when the entity filter is non-empty. The entity code is trimmed and
    // parsed, and a text that does not parse as a number binds 0.
    if (!entity.isEmpty())
        statement.setParam(QStringLiteral("EMPRESA"), periodo.entidade.trimmed().toLongLong());
    return statement;
}

TotaisAnexo4 TdmAnexo4::calculaAnexo4()
{
    const AnexoPeriodo datas = periodo();
    abre(cdsAnexo4_Desp, sqlDespesa(datas));
    // The revenue is the whole municipality's, whichever entity is chosen.
    abre(cdsAnexo4_Rec,
         sql().getSQLReceita_Anexos({QString(), datas.dtIni, datas.dtFim}, QStringLiteral("OC")));
    TotaisAnexo4 totais;
    totais.totalI = soma(cdsAnexo4_Desp, u"VALORLIQ");
    totais.totalII = soma(cdsAnexo4_Rec, u"TOTALREC");
    // II minus I, clamped at zero. With II = 150 and I = 120 the excess is 30; with II = 100 and I
    // = 120 the difference of -20 becomes 0, and the 0 keeps the difference's scale.
    const Decimal diferenca = mais(totais.totalII, menos(totais.totalI));
    totais.excesso = diferenca < Decimal(0, 0) ? Decimal(0, diferenca.scale()) : diferenca;
    totalDespCapital = totais.totalI;
    return totais;
}

void TdmAnexo4::imprimeAnexo4()
{
    const TotaisAnexo4 totais = calculaAnexo4();
    // The pipelines are locals and the report refers to them, so they must stay alive until
    // imprime returns.
    ClientDataSetPipeline despesaPipeline(cdsAnexo4_Desp);
    ClientDataSetPipeline receitaPipeline(cdsAnexo4_Rec);
    Report relAnexo4(&despesaPipeline);
    AnexoLayout::cabecalho(relAnexo4, cabecalho(titulo));
    cabecalhoDespesa(relAnexo4.pageHeader());
    despesa(relAnexo4, totais);
    // The revenue table goes in the summary band, so it prints once, after every expense line and
    // total I.
    relAnexo4.section().summary().addSubReport(receita(&receitaPipeline, totais));
    imprime(relAnexo4);
}
