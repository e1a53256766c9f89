/*
 * Builds two SP report layouts, 2019 and 2020, each with its own row table, sum formulas and SQL
 * filter routine, bundled by sp2019 and sp2020. Both layouts insert their rows the same way and
 * then add one standard row. The 2019 filter maps each SQL row to revenue and deduction
 * conditions, and some of these depend on the statement's filtroAnoAtual. In the 2020 filter, row
 * n takes the condition of 2019 row n-1, always with filtroAnoAtual true; rows 16 and 18 have
 * conditions of their own.
 */
#include "Anexo3Estados.h"

#include "reports/Anexo3Padrao.h"
#include "reports/Anexo3Template.h"

namespace {

// One row: its code, its filter kind ("SQL" or "SOMA") and its UTF-16 label.
struct RowSpec
{
    int codigo;
    const char *filtro;
    const char16_t *descricao;
};

// Rows 9, 14 and 15 are SOMA rows with formulas in SetSomaSP2019; the others take their conditions
// from condition2019.
constexpr RowSpec rows2019[] = {
        {1, "SQL", u"RECEITA TRIBUTÁRIA"},
        {2, "SQL", u"RECEITA DE CONTRIBUIÇÕES"},
        {3, "SQL", u"RECEITA PATRIMONIAL"},
        {4, "SQL", u"RECEITA AGROPECUÁRIA"},
        {5, "SQL", u"RECEITA INDUSTRIAL"},
        {6, "SQL", u"RECEITA DE SERVIÇOS"},
        {7, "SQL", u"TRANSFERÊNCIAS CORRENTES"},
        {8, "SQL", u"OUTRAS RECEITAS CORRENTES"},
        {9, "SOMA", u"TOTAL RECEITAS CORRENTES"},
        {10, "SQL", u" Contribuição do Servidor a R.P.P.S"},
        {11, "SQL", u" Receitas de Compensação Previdenciária  "},
        {12, "SQL", u" Ganhos com Aplicação Financeira do RPPS"},
        {13, "SQL", u" Dedução da Receita para Formação do FUNDEB"},
        {14, "SOMA", u"TOTAL DEDUÇÕES"},
        {15, "SOMA", u"RECEITA CORRENTE LÍQUIDA"},
};

// Rows 1, 10, 15, 17 and 19 are SOMA rows; the others take their conditions from condition2020.
constexpr RowSpec rows2020[] = {
        {1, "SOMA", u"RECEITAS CORRENTES (I)"},
        {2, "SQL", u" Receita Tributária "},
        {3, "SQL", u" Receita de Contribuições"},
        {4, "SQL", u" Receita Patrimonial"},
        {5, "SQL", u" Receita Agropecuária"},
        {6, "SQL", u" Receita Industrial"},
        {7, "SQL", u" Receita de Serviços"},
        {8, "SQL", u" Transferências Correntes"},
        {9, "SQL", u" Outras Transferências Correntes"},
        {10, "SOMA", u"DEDUÇÕES (II)"},
        {11, "SQL", u" Contribuição do Servidor a R.P.P.S"},
        {12, "SQL", u" Receitas de Compensação Previdenciária  "},
        {13, "SQL", u" Ganhos com Aplicação Financeira do RPPS"},
        {14, "SQL", u" Dedução da Receita para Formação do FUNDEB"},
        {15, "SOMA", u"RECEITA CORRENTE LÍQUIDA (III) = (I - II)"},
        {16, "SQL",
         u"( - ) Transferências obrigatórias da União relativas às emendas individuais (art. "
         u"166-A, § 1º, da CF) (IV)"},
        {17, "SOMA",
         u"RECEITA CORRENTE LÍQUIDA AJUSTADA PARA PARA CÁLCULO DOS LIMITES DE ENDIVIDAMENTO (V) "
         u"= (III - IV)"},
        {18, "SQL",
         u"( - ) Transferências obrigatórias da União relativas às emendas de bancada (art. 166, "
         u"§ 16, da CF) (VI)"},
        {19, "SOMA",
         u"RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM PESSOAL "
         u"(VII) = (V - VI)"},
};

// Every SP row has its code as its group and prints in style "1".
template<std::size_t N>
void insertRows(Anexo3Rows &rows, const RowSpec (&table)[N])
{
    for (const RowSpec &row : table)
        rows.InsereLinhas(row.codigo, 0, 0, row.codigo, QString::fromUtf16(row.descricao),
                          QString::fromLatin1(row.filtro), QStringLiteral("1"));
    // Both layouts add the same standard row, built from the arguments 2019 and 0.
    Anexo3Padrao::insere(rows, Anexo3Padrao::linhaPadrao(2019, 0));
}

void SetLinhasSP2019(Anexo3Rows &rows)
{
    insertRows(rows, rows2019);
}

void SetLinhasSP2020(Anexo3Rows &rows)
{
    insertRows(rows, rows2020);
}

void SetSomaSP2019(Anexo3Sums &sums)
{
    sums.InsereSomas(QStringLiteral("9"), QStringLiteral("1+2+3+4+5+6+7+8+"));
    sums.InsereSomas(QStringLiteral("14"), QStringLiteral("10+11+12+13+"));
    sums.InsereSomas(QStringLiteral("15"), QStringLiteral("9+14-"));
}

void SetSomaSP2020(Anexo3Sums &sums)
{
    // The totals chain: row 17 uses row 15, and row 19 uses row 17.
    sums.InsereSomas(QStringLiteral("1"), QStringLiteral("2+3+4+5+6+7+8+9+"));
    sums.InsereSomas(QStringLiteral("10"), QStringLiteral("11+12+13+14+"));
    sums.InsereSomas(QStringLiteral("15"), QStringLiteral("1+10-"));
    sums.InsereSomas(QStringLiteral("17"), QStringLiteral("15+16-"));
    sums.InsereSomas(QStringLiteral("19"), QStringLiteral("17+18-"));
}

// An extra term added to the code patterns of rows 10 and 12.
const QString rpps = QStringLiteral("T.TIPO = 8");

Anexo3Condition servidorRpps(bool filtroAnoAtual)
{
    // With filtroAnoAtual the codes are 1218.01% and 1218.02%. Otherwise the loop builds
    // 1210.04.2%, 1210.04.3%, 1210.04.4%, 1210.04.6%, 1210.04.7% and 1210.04.8%. Both forms add
    // T.TIPO = 8.
    if (filtroAnoAtual)
        return Anexo3Condition::of(
                Anexo3Codes {.anyOf = {QStringLiteral("1218.01%"), QStringLiteral("1218.02%")},
                             .alsoTerms = {rpps}});
    QStringList patterns;
    for (const char digit : {'2', '3', '4', '6', '7', '8'})
        patterns << QStringLiteral("1210.04.%1%").arg(QLatin1Char(digit));
    return Anexo3Condition::of(Anexo3Codes {.anyOf = patterns, .alsoTerms = {rpps}});
}

// The deduction records booked on the FUNDEB formation lines (95 and 97) against any revenue.
Anexo3Condition formacaoFundeb()
{
    return {.vFiltroReceita = QStringLiteral("AND (Y.CODRE LIKE '-1') "),
            .vFiltroDeducao
            = QStringLiteral(" AND ((Y.CODRE LIKE '95%') OR (Y.CODRE LIKE '97%')) ")};
}

// The condition of an SP 2019 row.
Anexo3Condition condition2019(int codigoLinha, bool filtroAnoAtual)
{
    // Rows 9, 14 and 15, and any unknown code, fall to the default condition.
    switch (codigoLinha) {
    case 1:
        return Anexo3Condition::like({QStringLiteral("11%")});
    case 2:
        return Anexo3Condition::like({QStringLiteral("12%")},
                                     {QStringLiteral("1218.03%"), QStringLiteral("1218.04%")});
    case 3:
        return Anexo3Condition::like({QStringLiteral("13%")});
    case 4:
        return Anexo3Condition::like({QStringLiteral("14%")});
    case 5:
        // Rows 5 and 8 pass two code sets: the first excludes some codes, while the second takes
        // the whole group.
        return Anexo3Condition::of(
                Anexo3Codes {.anyOf = {QStringLiteral("15%")},
                             .noneOf = {QStringLiteral("1118.01.4%"), QStringLiteral("1113.03%")}},
                Anexo3Codes {.anyOf = {QStringLiteral("15%")}});
    case 6:
        return Anexo3Condition::like({QStringLiteral("16%")});
    case 7:
        return Anexo3Condition::like({QStringLiteral("17%")});
    case 8:
        return Anexo3Condition::of(
                Anexo3Codes {.anyOf = {QStringLiteral("19%")},
                             .noneOf = {QStringLiteral("1321.00.4.1%"),
                                        QStringLiteral("1321.00.5.1%"), QStringLiteral("1329%")}},
                Anexo3Codes {.anyOf = {QStringLiteral("19%")}});
    case 10:
        return servidorRpps(filtroAnoAtual);
    case 11:
        return Anexo3Condition::like({QStringLiteral("1990.03.1%")});
    case 12:
        return Anexo3Condition::of(
                Anexo3Codes {.anyOf = {QStringLiteral("1321%")}, .alsoTerms = {rpps}});
    case 13:
        return formacaoFundeb();
    default:
        return {};
    }
}

// The SP 2020 rows 2 to 14 take the 2019 conditions one row up, in both years' code plans.
Anexo3Condition condition2020(int codigoLinha)
{
    // Rows 16 and 18 take every revenue code starting with 1 whose VINGRUPO contains the group;
    // for row 16 the term is Y.VINGRUPO LIKE '%800%'.
    if (codigoLinha == 16 || codigoLinha == 18) {
        const QString group = codigoLinha == 16 ? QStringLiteral("800") : QStringLiteral("900");
        return Anexo3Condition::of(
                Anexo3Codes {.anyOf = {QStringLiteral("1%")},
                             .alsoTerms = {QStringLiteral("Y.VINGRUPO LIKE '%1%'").arg(group)}});
    }
    // Row 10 and the SOMA rows 1, 15, 17 and 19 get the default condition. For example, row 11
    // maps to 2019 row 10, which means servidorRpps(true) and the 1218.01/1218.02 codes.
    if (codigoLinha == 10 || codigoLinha < 2 || codigoLinha > 14)
        return {};
    return condition2019(codigoLinha - 1, true);
}

QString GetFiltroSP2019(const Anexo3Statement &statement)
{
    // Only the 2019 routine passes on the statement's filtroAnoAtual.
    return Anexo3Template::semPrevisao(
            condition2019(statement.codigoLinha, statement.filtroAnoAtual), statement.filtroAno,
            statement.mesReferencia);
}

QString GetFiltroSP2020(const Anexo3Statement &statement)
{
    return Anexo3Template::semPrevisao(condition2020(statement.codigoLinha), statement.filtroAno,
                                       statement.mesReferencia);
}

} // namespace

namespace Anexo3Estados {

Anexo3LayoutRoutines sp2019()
{
    // Unlike RS, each SP year has its own filter, row and sum routines.
    return {GetFiltroSP2019, SetLinhasSP2019, SetSomaSP2019};
}

Anexo3LayoutRoutines sp2020()
{
    return {GetFiltroSP2020, SetLinhasSP2020, SetSomaSP2020};
}

} // namespace Anexo3Estados
