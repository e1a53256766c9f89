#include "AnexoRgf1Estados.h"

#include "reports/AnexoRgf1Padrao.h"
#include "reports/AnexoRgf1RowDef.h"
#include "reports/AnexoRgf1Template.h"

#include <optional>

namespace {

using namespace AnexoRgf1Padrao;
using RowDef = AnexoRgf1RowDef;
using Liquidacao = AnexoRgf1Template::Liquidacao;

// Rows 2 to 4 and 6 to 9 are read by statement. Rows 1, 5 and 10 are filled by SetSomaGO2019, and
// the code-0 row holds the month labels.
constexpr RowDef despesa[] = {
        {1, 1, 0, 0, "1", "SOMA", u"DESPESA BRUTA COM PESSOAL(I)"},
        {2, 1, 1, 0, "1", "SQL", u"    Pessoal Ativo"},
        {3, 1, 2, 0, "1", "SQL", u"    Pessoal Inativo e Pensionistas"},
        {4, 1, 3, 0, "1", "SQL",
         u"    Outras despesas de pessoal decorrentes de contratos de terceirização (§1º do art. "
         u"18 da LRF)"},
        {5, 2, 0, 0, "1", "SOMA", u"DESPESAS NÃO COMPUTADAS (II) (§1º do art. 19 da LRF)"},
        {6, 2, 1, 0, "1", "SQL",
         u"    Indenizações por Demissão e Incentivos à Demissão Voluntária"},
        {7, 2, 2, 0, "1", "SQL", u"    Decorrentes de Decisão Judicial"},
        {8, 2, 3, 0, "1", "SQL", u"    Despesas de Exercícios Anteriores"},
        {9, 2, 4, 0, "1", "SQL", u"    Inativos e Pensionistas com Recursos Vinculados"},
        {10, 3, 0, 0, "2", "SOMA", u"DESPESA LÍQUIDA COM PESSOAL (III) = (I-II)"},
        {0, 0, 0, 0, "1", "MES", u"MESES"},
};

constexpr RowDef rcl2019[] = {
        {11, 1, 0, 0, "1", "SOMA", u"RECEITA CORRENTE LÍQUIDA - RCL (IV)"},
        {12, 4, 0, 0, "2", "SOMA", u"DESPESA TOTAL COM PESSOAL - DTP (V) = (III a + III b)"},
        {13, 5, 0, 0, "3", "SOMA", u"LIMITE MÁXIMO (VI) (incisos I, II e III, art. 20 da LRF)"},
        {14, 6, 0, 0, "4", "SOMA",
         u"LIMITE PRUDENCIAL (VII) =  (0,95 x VI) (parágrafo único do art. 22 da LRF)"},
        {15, 7, 0, 0, "5", "SOMA",
         u"LIMITE DE ALERTA (VIII) =  (0,90 x VI) (inciso II do §1º do art. 59 da LRF)"},
};

// 2020 adds the two deductions of federal transfers and the adjusted RCL, so DTP and the limits
// move to codes 15 to 18.
constexpr RowDef rcl2020[] = {
        {11, 1, 0, 0, "1", "SOMA", u"RECEITA CORRENTE LÍQUIDA - RCL (IV)"},
        {12, 2, 0, 0, "1", "SOMA",
         u"(-) Transferências obrigatórias da União relativas às emendas individuais (art. "
         u"166-A, § 1º, da CF) (V) "},
        {13, 3, 0, 0, "1", "SOMA",
         u"(-) Transferências obrigatórias da União relativas às emendas de bancada (art. 166, "
         u"§ 16 da CF) (VI)"},
        {14, 4, 0, 0, "1", "SOMA",
         u"RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM PESSOAL "
         u"(VII) = (IV - V - VI)"},
        {15, 4, 0, 0, "2", "SOMA", u"DESPESA TOTAL COM PESSOAL - DTP (VIII) = (III a + III b)"},
        {16, 5, 0, 0, "3", "SOMA", u"LIMITE MÁXIMO (IX) (incisos I, II e III, art. 20 da LRF)"},
        {17, 6, 0, 0, "4", "SOMA",
         u"LIMITE PRUDENCIAL (X) =  (0,95 x VIII) (parágrafo único do art. 22 da LRF)"},
        {18, 7, 0, 0, "5", "SOMA",
         u"LIMITE DE ALERTA (XI) =  (0,90 x VIII) (inciso II do §1º do art. 59 da LRF)"},
};

template<std::size_t N>
void insertLayout(AnexoRgf1Rows &rows, const RowDef (&rcl)[N])
{
    // The expense block is inserted under its report type first, then the year's RCL block under
    // its own.
    rows.setTipoRelatorio(QStringLiteral("DESPESA"));
    AnexoRgf1RowDefs::insert(rows, despesa);
    rows.setTipoRelatorio(QStringLiteral("RCL"));
    AnexoRgf1RowDefs::insert(rows, rcl);
}

// The national code under element 34 of group 3.3 or under 3.3.90.92.34, except commitments whose
// own code falls under 3.1.__.34.03.
const QString terceirizacao = QStringLiteral(
        " (((COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.__.34%') OR (COALESCE(B.CATEC_STN, B.CATEC) "
        "LIKE '3.3.90.92.34%')) AND (B.CATEC NOT LIKE '3.1.__.34.03%')) ");

// Of L3 the two codes that 2020 moves to the inactive staff in the current year.
QStringList movedFromL3()
{
    return {nacionalComo("3.1.90.05.98%"), nacionalComo("3.1.90.05.99%")};
}

QStringList activeCurrent()
{
    // Row 2 of the current year tests L1, L2, the single code 3.1.91.94.51 and L3, in that order.
    return testesL(1) + testesL(2) + QStringList {nacionalComo("3.1.91.94.51%")} + testesL(3);
}

QString activePrevious2019()
{
    // qualquer parenthesises the OR, so each appended NOT LIKE excludes its code whichever of M1,
    // M2 or M3 matched it.
    QString condition = qualquer(testesM(1) + testesM(2) + testesM(3));
    for (const QString &test : excecoesM1())
        condition += QStringLiteral(" AND ") + test;
    return condition;
}

QString inactiveCurrent()
{
    // Row 3 of the current year is the OR of L4, L5 and L6.
    return qualquer(testesL(4) + testesL(5) + testesL(6));
}

// Lines 4, 6 and 7 of both years; empty for another line.
QString common(int codigoLinha)
{
    switch (codigoLinha) {
    case 4:
        return terceirizacao;
    case 6:
        return nacionalComo("3.1.__.94%");
    case 7:
        return nacionalComo("3.1.__.91%");
    default:
        return QString();
    }
}

// Lines 4, 6 and 7 of both years as a settlement condition; none for another line.
std::optional<Liquidacao> commonLiquidacao(int codigoLinha)
{
    // An empty condition from common marks a row with no settlement statement of its own here.
    QString condicao = common(codigoLinha);
    if (condicao.isEmpty())
        return std::nullopt;
    return Liquidacao {std::move(condicao)};
}

// Line 9 is the standard line 15.
AnexoRgf1Statement standardLine15(const AnexoRgf1Statement &statement)
{
    // Works on a copy, so the caller's statement keeps code 9.
    AnexoRgf1Statement line15 = statement;
    line15.codigoLinha = 15;
    return line15;
}

std::optional<Liquidacao> liquidacaoGO2019(const AnexoRgf1Statement &statement)
{
    const bool atual = statement.filtroAnoAtual;
    switch (statement.codigoLinha) {
    case 2:
        // The current year tests the L lists. The previous year tests the M lists with M1's
        // exceptions.
        return Liquidacao {atual ? qualquer(activeCurrent()) : activePrevious2019()};
    case 3:
        return Liquidacao {atual ? inactiveCurrent()
                                 : qualquer(testesM(4) + testesM(5) + testesM(6))};
    case 8:
        // The flag is set as on the standard row over the same 3.1.__.92 codes (row 14 of 2019).
        return Liquidacao {nacionalComo("3.1.__.92%"), true};
    case 9:
        // Row 9 takes the standard row 15, the inactive staff paid from the linked pension
        // resources, with its year and scope rules.
        return liquidacao2019(standardLine15(statement));
    default:
        return commonLiquidacao(statement.codigoLinha);
    }
}

std::optional<Liquidacao> liquidacaoGO2020(const AnexoRgf1Statement &statement)
{
    const bool atual = statement.filtroAnoAtual;
    switch (statement.codigoLinha) {
    case 2: {
        // In the current year the two L3 codes from movedFromL3 leave row 2 and join row 3.
        // removeAll finds them because testesL and nacionalComo build the same test text.
        QStringList tests = activeCurrent();
        if (atual) {
            for (const QString &moved : movedFromL3())
                tests.removeAll(moved);
        }
        return Liquidacao {qualquer(tests)};
    }
    case 3:
        return Liquidacao {atual ? qualquer(testesL(4) + testesL(5) + testesL(6) + movedFromL3())
                                 : inactiveCurrent()};
    case 8:
        // The current year adds 3.3.90.92.34 to the 3.1.__.92 codes. The previous year keeps
        // 3.1.__.92 alone.
        return Liquidacao {
                atual ? qualquer({nacionalComo("3.1.__.92%"), nacionalComo("3.3.90.92.34%")})
                      : nacionalComo("3.1.__.92%"),
                true};
    case 9:
        return liquidacao2020(standardLine15(statement));
    default:
        return commonLiquidacao(statement.codigoLinha);
    }
}

QString GetFiltroGO2019(const AnexoRgf1Statement &statement)
{
    // Row 9 goes through the standard filter rather than liquidacaoGO2019. That way the 2019
    // previous-year RPPS case of row 15 still gets its own statement; liquidacao2019 returns none
    // for that case.
    if (statement.codigoLinha == 9)
        return GetFiltroPadrao2019(standardLine15(statement));
    const std::optional<Liquidacao> liquidacao = liquidacaoGO2019(statement);
    return liquidacao ? AnexoRgf1Template::liquidacao(statement, *liquidacao) : QString();
}

QString GetFiltroGO2020(const AnexoRgf1Statement &statement)
{
    if (statement.codigoLinha == 9)
        return GetFiltroPadrao2020(standardLine15(statement));
    const std::optional<Liquidacao> liquidacao = liquidacaoGO2020(statement);
    return liquidacao ? AnexoRgf1Template::liquidacao(statement, *liquidacao) : QString();
}

void SetSomaGO2019(AnexoRgf1Sums &sums)
{
    // Each code is followed by its sign, so "1+5-" is row 1 minus row 5. That gives line III = I −
    // II.
    sums.InsereSomas(QStringLiteral("1"), QStringLiteral("2+3+4+"));
    sums.InsereSomas(QStringLiteral("5"), QStringLiteral("6+7+8+9+"));
    sums.InsereSomas(QStringLiteral("10"), QStringLiteral("1+5-"));
}

} // namespace

namespace AnexoRgf1Estados {

AnexoRgf1LayoutRoutines go2019()
{
    return {GetFiltroGO2019, [](AnexoRgf1Rows &rows) { insertLayout(rows, rcl2019); },
            SetSomaGO2019};
}

AnexoRgf1LayoutRoutines go2020()
{
    // The expense rows are the same in both years, so 2020 reuses the 2019 sums.
    return {GetFiltroGO2020, [](AnexoRgf1Rows &rows) { insertLayout(rows, rcl2020); },
            SetSomaGO2019};
}

const AnexoRgf1Agrupamento &goAgrupamento(int ano)
{
    // Both groupings are built once, on the first call. Any year other than 2019 gets the 2020
    // grouping.
    static const AnexoRgf1Agrupamento go2019 = AnexoRgf1Template::agrupamento(liquidacaoGO2019);
    static const AnexoRgf1Agrupamento go2020 = AnexoRgf1Template::agrupamento(liquidacaoGO2020);
    return ano == 2019 ? go2019 : go2020;
}

} // namespace AnexoRgf1Estados
