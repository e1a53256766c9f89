#include "AnexoRgf1Estados.h"

#include "reports/AnexoRgf1RowDef.h"
#include "reports/AnexoRgf1Template.h"

#include <QStringList>

#include <optional>

namespace {

using RowDef = AnexoRgf1RowDef;

// Expense rows by code in the first field. SQL rows get their condition from the functions below
// by that code. SOMA rows 12, 17 and 18 get their formulas from SetSomaSP2019. The MES row has
// code 0.
constexpr RowDef despesa2019[] = {
        {1, 1, 1, 0, "1", "SQL", u"Venctos.e Vantagens Fixas - Pessoal ativo"},
        {2, 1, 2, 0, "1", "SQL", u"Contratação Temporária"},
        {3, 1, 3, 0, "1", "SQL", u"Terceirização de Mão-de-Obra (art.18, pár.1º da L.R.F.)"},
        {4, 1, 4, 0, "1", "SQL", u"Remuneração de Agentes Políticos"},
        {5, 1, 5, 0, "1", "SQL", u"Encargos Sociais"},
        {6, 1, 6, 0, "1", "SQL", u"Inativos, Pensionistas e Outros Benefícios Previdênciários"},
        {7, 1, 7, 0, "1", "SQL", u"Outros Benefícios Assistênciais"},
        {8, 1, 8, 0, "1", "SQL", u"Outras Despesas e Obrigações (variáveis)"},
        {9, 1, 9, 0, "1", "SQL", u"Despesas de Exerc.Anteriores"},
        {10, 1, 10, 0, "1", "SQL", u"Sentenças Judiciais"},
        {11, 1, 11, 0, "1", "SQL", u"Indenizações e Restituições Trabalhistas"},
        {12, 1, 12, 0, "2", "SOMA", u"  SUBTOTAL ( I )"},
        {13, 2, 1, 0, "1", "SQL", u"Indenização por demissões"},
        {14, 2, 2, 0, "1", "SQL", u"Incentivo à demissão voluntária"},
        {15, 2, 3, 0, "1", "SQL", u"Decorrentes Decisão Judicial e Exercício Anteriores"},
        {16, 2, 4, 0, "1", "SQL",
         u"Despesa com Inativos e pensionistas custeadas com recursos vinculados"},
        {17, 2, 5, 0, "3", "SOMA", u"  SUBTOTAL ( II )"},
        {18, 3, 0, 0, "4", "SOMA", u"  TOTAL LÍQUIDO (III) = ( I - II )"},
        {0, 0, 0, 0, "1", "MES", u"MESES"},
};

// RCL rows 19 to 23, all SOMA. SetSomaSP2019 gives them no formula.
constexpr RowDef rcl[] = {
        {19, 1, 0, 0, "1", "SOMA", u"RECEITA CORRENTE LÍQUIDA - RCL (IV)"},
        {20, 2, 0, 0, "2", "SOMA", u"DESPESA TOTAL COM PESSOAL - DTP (V) = (III a + III b)"},
        {21, 3, 0, 0, "3", "SOMA", u"LIMITE MÁXIMO (VI) (incisos I, II e III, art. 20 da LRF)"},
        {22, 4, 0, 0, "4", "SOMA",
         u"LIMITE PRUDENCIAL (VII) =  (0,95 x VI) (parágrafo único do art. 22 da LRF)"},
        {23, 5, 0, 0, "5", "SOMA",
         u"LIMITE DE ALERTA (VIII) =  (0,90 x VI) (inciso II do §1º do art. 59 da LRF)"},
};

// Order matters: the report type is set to DESPESA before the expense rows and switched to RCL
// before the RCL rows, so each block goes in under its own type.
void insertLayout(AnexoRgf1Rows &rows, bool y2020)
{
    rows.setTipoRelatorio(QStringLiteral("DESPESA"));
    // Each row is a copy, so the 2020 level change never alters the constexpr table shared with
    // the 2019 layout.
    for (RowDef row : despesa2019) {
        // 2020 moves rows 14 to 17 one level up, so rows 13 and 14 share their levels.
        if (y2020 && row.codigo >= 14 && row.codigo <= 17)
            row.nivel2 -= 1;
        AnexoRgf1RowDefs::insert(rows, row);
    }
    rows.setTipoRelatorio(QStringLiteral("RCL"));
    AnexoRgf1RowDefs::insert(rows, rcl);
}

// The parenthesised OR of LIKE tests on the commitment's own nature code.
QString cIn(std::initializer_list<const char *> patterns)
{
    // cIn({"a%", "b%"}) gives "(B.CATEC LIKE 'a%' OR B.CATEC LIKE 'b%')". The parentheses keep the
    // OR together when a caller ANDs more tests onto it.
    QStringList tests;
    for (const char *pattern : patterns)
        tests << QStringLiteral("B.CATEC LIKE '") + QLatin1StringView(pattern) + u'\'';
    return u'(' + tests.join(QStringLiteral(" OR ")) + u')';
}

QString line1(const char *excluded)
{
    return cIn({"3.1.90.11%", "3.1.95.11%", "3.1.96.11%"})
           + QStringLiteral(" AND B.CATEC NOT LIKE '") + QLatin1StringView(excluded) + u'\'';
}

QString line16Current2019()
{
    return cIn({"3.1.90.01%", "3.1.90.03%", "3.1.90.05%", "3.1.95.01%", "3.1.95.03%", "3.1.95.05%",
                "3.1.96.01%", "3.1.96.03%", "3.1.96.05%"});
}

// The conditions shared by every year (lines 2, 3 and 5 to 15 of 2019); empty for another line.
QString condicao2019(int codigoLinha)
{
    switch (codigoLinha) {
    case 1:
        return line1("_._.__.__.60%");
    case 2:
        return cIn({"3.1.90.04%", "3.1.95.04%", "3.1.96.04%"});
    case 3:
        return cIn({"3.1.90.34%", "3.1.95.34%", "3.1.96.34%", "3.3.90.34%", "3.3.95.34%",
                    "3.3.96.34%"});
    case 4:
        return cIn({"3.1.90.11.60", "3.1.95.11.60", "3.1.96.11.60"});
    case 5:
        return cIn({"3.1.90.07%", "3.1.91.07%", "3.1.95.07%", "3.1.96.07%", "3.1.90.13%",
                    "3.1.91.13%", "3.1.95.13%", "3.1.96.13%"});
    case 6:
        return cIn({"3.1.90.01%", "3.1.95.01%", "3.1.96.01%", "3.1.90.03%", "3.1.95.03%",
                    "3.1.96.03%", "3.1.90.05%", "3.1.95.05%", "3.1.96.05%"});
    case 7:
        return cIn({"3.1.90.08%", "3.1.95.08%", "3.1.96.08%"});
    case 8:
        return cIn({"3.1.90.16%", "3.1.95.16%", "3.1.96.16%", "3.1.90.67%", "3.1.95.67%",
                    "3.1.96.67%", "3.1.90.96%", "3.1.95.96%", "3.1.96.96%", "3.1.20.01.01%",
                    "3.1.20.03.01%"});
    case 9:
        return cIn({"3.1.90.92%", "3.1.95.92%", "3.1.96.92%"});
    case 10:
        return cIn({"3.1.90.91%", "3.1.95.91%", "3.1.96.91%"});
    case 11:
        return cIn({"3.1.90.94%", "3.1.95.94%", "3.1.96.94%"});
    case 13:
        return cIn({"3.1.90.94.15%", "3.1.95.94.15%", "3.1.96.94.15%"});
    case 14:
        return cIn({"3.1.90.94.16%", "3.1.95.94.16%", "3.1.96.94.16%", "3.1.90.13.11%",
                    "3.1.95.13.11%", "3.1.96.13.11%"});
    case 15:
        return cIn({"3.1.90.91%", "3.1.95.91%", "3.1.96.91%", "3.1.90.92%", "3.1.95.92%",
                    "3.1.96.92%"});
    default:
        return QString();
    }
}

QString condicao2020Atual(int codigoLinha)
{
    switch (codigoLinha) {
    case 1:
        return line1("_._.__.__.75%");
    case 4:
        return QStringLiteral("B.CATEC LIKE '3.1.90.11.75'");
    case 13:
        return QStringLiteral("B.CATEC LIKE '-1' ");
    case 14:
        return cIn({"3.1.90.94.98%", "3.1.95.94.98%", "3.1.96.94.98%", "3.1.90.13.11%",
                    "3.1.95.13.11%", "3.1.96.13.11%"});
    default:
        return condicao2019(codigoLinha);
    }
}

// Line 16 reads the retirees paid from the RPPS only in the scopes that include the RPPS; a
// chamber's or a unit's statement would otherwise deduct retirees it does not pay.
bool line16Rpps(const AnexoRgf1Statement &statement)
{
    const AnexoRgf1Settings &settings = statement.settings;
    // Trimmed so padded values still compare. TipoEntidade "UG " with TIPO_UG "8" qualifies, but
    // "UG" with any other TIPO_UG does not.
    const QString scope = settings.TipoEntidade.trimmed();
    return statement.codigoLinha == 16
           && (scope == u"C" || scope == u"E" || (scope == u"UG" && settings.TIPO_UG == u"8"));
}

// Line 16 with the RPPS: read from the entities of type 8 and reduced by the month's net credit
// on the RPPS journal accounts.
QString line16(const AnexoRgf1Statement &statement, const QString &condicao)
{
    // A copy, so the entity filter override never reaches the caller's statement. The same filter
    // is appended to the deduction subquery, so the expense and the deduction cover the same
    // entities.
    AnexoRgf1Statement own = statement;
    own.settings.FILTRO_EMPRESA = QStringLiteral(
            " AND C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8)");
    // A correlated subquery on the outer alias A, matched by month. Both COALESCEs make a month
    // with no journal rows subtract 0 rather than turning the line NULL.
    const QString deducao
            = QStringLiteral(" - COALESCE((SELECT COALESCE(SUM(P.CREDI) - SUM(P.DEBIT),0)  FROM "
                             "CONDIA_TCE P  INNER JOIN TABEMPRESA C ON C.EMPRESA = P.UG  WHERE "
                             " ((P.BALCO LIKE '4513201%') OR (P.BALCO LIKE '4511201%') OR "
                             "(P.BALCO LIKE '4511202%')  OR (P.BALCO LIKE '4511203%') OR "
                             "(P.BALCO LIKE '451320201%') OR (P.BALCO LIKE '451320299%'))"
                             " AND P.IE NOT IN ('14','34') "
                             " AND RIGHT('00'||EXTRACT(MONTH FROM A.DATAE),2) = "
                             "RIGHT('00'||EXTRACT(MONTH FROM P.DATAE),2) "
                             " ")
              + own.settings.FILTRO_EMPRESA + QStringLiteral("),0) ");
    return AnexoRgf1Template::liquidacaoDeduzida(own, condicao, deducao);
}

QString condicaoSP2019(const AnexoRgf1Statement &s)
{
    if (s.codigoLinha == 16 && !s.filtroAnoAtual)
        return cIn({"3.1.90.92.02%", "3.1.90.92.06%", "3.1.90.92.12%", "3.1.90.01%", "3.1.90.03%",
                    "3.1.90.09%", "3.1.90.05%"});
    if (s.codigoLinha == 16)
        return line16Current2019();
    return condicao2019(s.codigoLinha);
}

QString condicaoSP2020(const AnexoRgf1Statement &s)
{
    if (s.codigoLinha == 16)
        return line16Current2019();
    // The prior year keeps the 2019 conditions, and the current year takes the 2020 overrides.
    return s.filtroAnoAtual ? condicao2020Atual(s.codigoLinha) : condicao2019(s.codigoLinha);
}

// The settlement condition of a line without deduction; none for a line without a condition
// and for line 16 with the RPPS. Line 16 without it matches nothing.
std::optional<AnexoRgf1Template::Liquidacao> liquidacao(const AnexoRgf1Statement &statement,
                                                        const QString &condicao)
{
    // The RPPS case returns none because statement builds that line through line16 and its
    // deduction instead.
    if (condicao.isEmpty() || line16Rpps(statement))
        return std::nullopt;
    if (statement.codigoLinha == 16)
        return AnexoRgf1Template::Liquidacao {QStringLiteral("B.CATEC LIKE '-1' ")};
    return AnexoRgf1Template::Liquidacao {condicao};
}

std::optional<AnexoRgf1Template::Liquidacao> liquidacaoSP2019(const AnexoRgf1Statement &s)
{
    return liquidacao(s, condicaoSP2019(s));
}

std::optional<AnexoRgf1Template::Liquidacao> liquidacaoSP2020(const AnexoRgf1Statement &s)
{
    return liquidacao(s, condicaoSP2020(s));
}

QString statement(const AnexoRgf1Statement &statement, const QString &condicao)
{
    if (line16Rpps(statement) && !condicao.isEmpty())
        return line16(statement, condicao);
    const std::optional<AnexoRgf1Template::Liquidacao> linha = liquidacao(statement, condicao);
    // The statement is built with an empty deduction. A row with no condition, such as SOMA row
    // 12, gets an empty string.
    return linha ? AnexoRgf1Template::liquidacaoDeduzida(statement, linha->condicao, QString())
                 : QString();
}

QString GetFiltroSP2019(const AnexoRgf1Statement &s)
{
    return statement(s, condicaoSP2019(s));
}

QString GetFiltroSP2020(const AnexoRgf1Statement &s)
{
    return statement(s, condicaoSP2020(s));
}

void SetSomaSP2019(AnexoRgf1Sums &sums)
{
    // Every year uses these formulas. Row 18 combines rows 12 and 17 as its label TOTAL (I - II)
    // describes.
    sums.InsereSomas(QStringLiteral("12"), QStringLiteral("1+2+3+4+5+6+7+8+9+10+11+"));
    sums.InsereSomas(QStringLiteral("17"), QStringLiteral("13+14+15+16+"));
    sums.InsereSomas(QStringLiteral("18"), QStringLiteral("12+17-"));
}

} // namespace

namespace AnexoRgf1Estados {

AnexoRgf1LayoutRoutines sp2019()
{
    // The filter, the layout and the sums, in that order. The two years differ only in the filter
    // and the 2020 level flag.
    return {GetFiltroSP2019, [](AnexoRgf1Rows &rows) { insertLayout(rows, false); }, SetSomaSP2019};
}

AnexoRgf1LayoutRoutines sp2020()
{
    return {GetFiltroSP2020, [](AnexoRgf1Rows &rows) { insertLayout(rows, true); }, SetSomaSP2019};
}

// Each grouping is built once, on the first call, and lives for the program, so the returned
// reference stays valid. Any year other than 2019, such as 2018 or 2021, gets the 2020 grouping.
const AnexoRgf1Agrupamento &spAgrupamento(int ano)
{
    static const AnexoRgf1Agrupamento sp2019 = AnexoRgf1Template::agrupamento(liquidacaoSP2019);
    static const AnexoRgf1Agrupamento sp2020 = AnexoRgf1Template::agrupamento(liquidacaoSP2020);
    return ano == 2019 ? sp2019 : sp2020;
}

} // namespace AnexoRgf1Estados
