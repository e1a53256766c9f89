/*
 * Builds two RS report layouts: a fixed row table, the sum formulas of the total rows, and an SQL
 * filter for each row. rs2019 and rs2020 hand the three routines to the caller together. They
 * share the filter and sum routines and differ only in row 52's label and in whether row 54 is of
 * kind SOMA or SQL. The filter routine reads the row code from the statement. Row 51 gets its own
 * FUNDEB query; every other row goes through Anexo3Template::semPrevisao with the revenue and
 * deduction filters that condition picks from the patterns map.
 */
#include "Anexo3Estados.h"

#include "reports/Anexo3Padrao.h"
#include "reports/Anexo3Template.h"

#include <map>

namespace {

// One row as passed to InsereLinhas: its code, the two level values passed as the first two
// arguments, its filter kind ("SQL" or "SOMA"), its print style and its UTF-16 label.
struct RowSpec
{
    int codigo;
    int nivel1;
    int nivel2;
    const char *filtro;
    const char *tipoImpressao;
    const char16_t *descricao;
};

// Rows 1 to 51, with codes that are not contiguous; rows 3 and 50 are SOMA rows with formulas in
// SetSomaRS.
constexpr RowSpec rowsBefore52[] = {
        {1, 1, 0, "SQL", "1", u"RECEITAS CORRENTES (I) "},
        {2, 2, 0, "SQL", "1", u"(R) Deduções das Receitas Correntes "},
        {3, 2, 0, "SOMA", "1", u"DEDUÇÕES (II) "},
        {5, 2, 1, "SQL", "1", u"Ativos/Inativos Poder Executivo/Indiretas "},
        {6, 2, 1, "SQL", "1", u"Ativos/Inativos Poder Legislativo "},
        {10, 2, 1, "SQL", "1", u"Contribuições Sociais Específicas de Estados, DF e Municípios "},
        {15, 2, 1, "SQL", "1",
         u"Compensações Financeiras entre o Regime Geral e os Regimes Próprios de Previdência dos "
         u"Servidores "},
        {20, 2, 1, "SQL", "1",
         u"Remuneração dos Recursos do Regime Próprio de Previdência Social - RPPS "},
        {21, 2, 1, "SQL", "1", u"Outras Receitas Diretamente Arrecadadas pelo RPPS "},
        {25, 2, 1, "SQL", "1",
         u"Remuneração de Depósitos Bancários de Recursos Vinculados - Fundo de Assistência "
         u"Social do Servidor "},
        {26, 2, 1, "SQL", "1",
         u"Receitas Diretamente Arrecadadas pelo Fundo de Assistência Social dos Servidores "},
        {30, 2, 1, "SQL", "1",
         u"Remuneração de Depósitos Bancários de Recursos Vinculados - Fundo de Assistência à "
         u"Saúde do Servidor "},
        {31, 2, 1, "SQL", "1",
         u"Receitas Diretamente Arrecadadas pelo Fundo de Assistência à Saúde dos Servidores "},
        {35, 2, 1, "SQL", "1", u"Outras Contribuições Sociais"},
        {36, 2, 1, "SQL", "1", u"(-) Compensação Previdenciária à Prefeitura Municipal"},
        {37, 2, 1, "SQL", "1",
         u"(-) Contribuição de Inativos e Pensionistas à Prefeitura Municipal "},
        {50, 3, 0, "SOMA", "2", u"III - SUBTOTAL (III = I - II) "},
        {51, 3, 0, "SQL", "2", u"IV - ( + ) PERDA PARA O FUNDEB "},
};

// The two years' labels for row 52 differ only in the leading numeral V; rows 53 and 54 use the
// same labels in both layouts.
const char16_t *const rcl2019 = u"V - RECEITA CORRENTE LÍQUIDA (V = III + IV) ";
const char16_t *const rcl2020 = u"RECEITA CORRENTE LÍQUIDA (V = III + IV) ";
const char16_t *const emendas
        = u"VI - Transferências Advindas de Emendas Parlamentares Individuais (§ 13 do Artigo 166 "
          u"da CF) ";
const char16_t *const ajustada
        = u"VII - RECEITA CORRENTE LÍQUIDA AJUSTADA - EC 86/2015 (VII = V - VI) ";

void insert(Anexo3Rows &rows, const RowSpec &row)
{
    // Converts the Latin-1 kind and style and the UTF-16 label to QString; the third InsereLinhas
    // argument is 0 for every RS row.
    rows.InsereLinhas(row.nivel1, row.nivel2, 0, row.codigo, QString::fromUtf16(row.descricao),
                      QString::fromLatin1(row.filtro), QString::fromLatin1(row.tipoImpressao));
}

// Line 52 is a revenue row in both years and line 54 in 2020; their formulas overwrite them.
void insertRows(Anexo3Rows &rows, const char16_t *rcl, const char *kind54)
{
    // The fixed rows go in first, then rows 52 to 54, then one standard row from Anexo3Padrao,
    // built from the arguments 2019 and 0 in both layouts.
    for (const RowSpec &row : rowsBefore52)
        insert(rows, row);
    insert(rows, {52, 3, 0, "SQL", "2", rcl});
    insert(rows, {53, 3, 0, "SQL", "1", emendas});
    insert(rows, {54, 3, 0, kind54, "2", ajustada});
    Anexo3Padrao::insere(rows, Anexo3Padrao::linhaPadrao(2019, 0));
}

void SetLinhasRS2019(Anexo3Rows &rows)
{
    insertRows(rows, rcl2019, "SOMA");
}

void SetLinhasRS2020(Anexo3Rows &rows)
{
    // condition has no pattern for 54, so this SQL row gets the default condition.
    insertRows(rows, rcl2020, "SQL");
}

void SetSomaRS(Anexo3Sums &sums)
{
    // Each formula lists row codes, each followed by a + or - sign; row 3 gathers the thirteen
    // deduction rows 5 to 37.
    sums.InsereSomas(QStringLiteral("3"), QStringLiteral("5+6+10+15+20+21+25+26+30+31+35+36+37+"));
    sums.InsereSomas(QStringLiteral("50"), QStringLiteral("01+02+03-"));
    sums.InsereSomas(QStringLiteral("52"), QStringLiteral("50+51-"));
    sums.InsereSomas(QStringLiteral("54"), QStringLiteral("52+53-"));
}

// The one revenue code pattern of each deduction row (and rows 1 and 53).
const std::map<int, const char *> patterns {
        {1, "1%"},
        {5, "1113.03.1._.01%"},
        {6, "1113.03.1._.02%"},
        {10, "1218%"},
        {15, "1.9.9.0.03.0.0.00%"},
        {20, "1321.00.4%"},
        {21, "1.9.9.0.99.1._.01%"},
        {25, "1.3.2.1.00.1._.01.09%"},
        {26, "1.9.9.0.99.1._.02%"},
        {30, "1.3.2.1.00.1._.01.10%"},
        {31, "1.9.9.0.99.1._.03%"},
        {35, "1.2.1.9.00.0.0.00%"},
        {36, "1.2.1.9.99.1._.01.00.00%"},
        {37, "1.2.1.9.99.1._.02.00.00%"},
        {53, "1718.08.1%"},
};

// RS rows take no deduction records, but line 2: every deduction record against a revenue
// whose code begins with 1.
Anexo3Condition condition(int codigoLinha)
{
    // A match on the code '-1', put on whichever side a row must not draw from.
    const QString nothing = QStringLiteral(" AND (Y.CODRE = '-1') ");
    if (codigoLinha == 2)
        return {.vFiltroReceita = nothing,
                .vFiltroDeducao = QStringLiteral(" AND (X.CODRE LIKE '1%') ")};
    // Rows with no pattern (3, 50, 52, 54 and any unknown code) get a default Anexo3Condition.
    const auto found = patterns.find(codigoLinha);
    if (found == patterns.end())
        return {};
    // For example, row 10 gives " AND (Y.CODRE LIKE '1218%') ". In the patterns, '_' matches any
    // one character, so "1113.03.1._.01%" accepts any digit in that slot.
    return {.vFiltroReceita
            = QStringLiteral(" AND (Y.CODRE LIKE '%1') ").arg(QString::fromLatin1(found->second)),
            .vFiltroDeducao = nothing};
}

QString monthBound(const QString &filtroAno, const QString &mesReferencia)
{
    // filtroAno sits between the month and the quoted month, so it must supply the comparison;
    // with "<=" and "03" this gives WHERE EXTRACT(MONTH FROM A.DTLAN) <= '03'.
    return QStringLiteral("WHERE EXTRACT(MONTH FROM A.DTLAN) ") + filtroAno + QStringLiteral(" '")
           + mesReferencia + QStringLiteral("' ");
}

// Line 51: by month, the FUNDEB receipts (resource 0031 on analytic revenue lines whose origin
// code begins with 175801) and the FUNDEB formation deductions of resource 0031 whose deducted
// revenue has an origin code of the FUNDEB bases. UNION ALL: a month whose receipts and
// deductions come to the same amount counts both.
QString perdaFundeb(const QString &filtroAno, const QString &mesReferencia)
{
    // MES is the month as two digits: month 3 becomes '003', and its last two characters are '03'.
    // Both branches use the same month bound, and the outer select adds them up into one row per
    // month.
    return QStringLiteral("WITH RECURSIVE TAB AS ( SELECT right('00'||EXTRACT(MONTH FROM "
                          "A.DTLAN),2) AS MES, SUM(A.VAREC) AS VALOR FROM RECEIT A INNER JOIN "
                          "RECDIS B ON b.FICHA = a.ficha INNER JOIN RECTAB C ON C.CODRE = "
                          "B.CODRE INNER JOIN RECTAB Z ON Z.CODRE = C.CODRE_ORIGEM ")
           + monthBound(filtroAno, mesReferencia)
           + QStringLiteral("AND B.EXTRA = 'N' AND C.TIPO = 'A' AND (B.CODRE NOT LIKE '9%') "
                            "AND (Z.CODRENUMERO LIKE '175801%') AND B.FONCODIGO = '0031' "
                            "GROUP BY 1 UNION ALL SELECT right('00'||EXTRACT(MONTH FROM "
                            "A.DTLAN),2) AS MES, SUM(A.VAREC) AS VALOR FROM RECEIT A INNER JOIN "
                            "RECDIS B ON B.FICHA = A.ficha INNER JOIN RECTAB C ON C.CODRE = "
                            "B.CODRE INNER JOIN RECORC_DEDUCOES D ON D.CODRE_REF = B.CODRE "
                            "INNER JOIN RECDIS W ON W.FICHA = D.FICHA INNER JOIN RECTAB Y ON "
                            "Y.CODRE = W.CODRE INNER JOIN RECTAB Z ON Z.CODRE = Y.CODRE_ORIGEM ")
           + monthBound(filtroAno, mesReferencia)
           + QStringLiteral("AND B.EXTRA = 'N' AND C.TIPO = 'A' AND B.CODRE LIKE '95%' AND "
                            "B.FONCODIGO = '0031' AND ( (Z.CODRENUMERO LIKE '175801%') OR "
                            "(Z.CODRENUMERO LIKE '1112011%') OR (Z.CODRENUMERO LIKE '171%') OR "
                            "(Z.CODRENUMERO LIKE '172%') ) GROUP BY 1 ) SELECT MES, SUM(VALOR) "
                            "AS VALOR FROM TAB GROUP BY 1 ");
}

// The same conditions in both years and both years' code plans.
QString GetFiltroRS(const Anexo3Statement &statement)
{
    // Row 51 bypasses the patterns map.
    if (statement.codigoLinha == 51)
        return perdaFundeb(statement.filtroAno, statement.mesReferencia);
    return Anexo3Template::semPrevisao(condition(statement.codigoLinha), statement.filtroAno,
                                       statement.mesReferencia);
}

} // namespace

namespace Anexo3Estados {

Anexo3LayoutRoutines rs2019()
{
    // Shares GetFiltroRS and SetSomaRS with rs2020; only the row setup differs.
    return {GetFiltroRS, SetLinhasRS2019, SetSomaRS};
}

Anexo3LayoutRoutines rs2020()
{
    return {GetFiltroRS, SetLinhasRS2020, SetSomaRS};
}

} // namespace Anexo3Estados
