/*
 * Gives the RO, MA and PI variants of annex I, each for the 2019 and 2020 layouts. The SQL for a
 * line goes through statementOf, which picks the variant's revenue statement if there is one, then
 * a settlement statement built from a condition, and otherwise the standard year's
 * GetFiltroPadrao. The row routines reuse the standard layout with extra rows after row 15, and
 * the sum routines add those extras into total 11. The same liquidacao* functions build both the
 * SQL statements and the cached AnexoRgf1Agrupamento objects, so a condition changed in one place
 * reaches both paths. Settings flags read from each statement decide which conditions apply.
 */
#include "AnexoRgf1Estados.h"

#include "reports/AnexoRgf1Padrao.h"
#include "reports/AnexoRgf1RowDef.h"
#include "reports/AnexoRgf1Template.h"

#include <optional>
#include <vector>

namespace {

using namespace AnexoRgf1Padrao;
using Liquidacao = AnexoRgf1Template::Liquidacao;

// The deductions from IRRF revenue: deduction lines of the revenue codes kept by the court.
QString irrfDeduction(const QString &deducted)
{
    // deducted is appended after the trailing AND, so it must be a complete X.-aliased condition.
    // The prefix keeps codes starting with 9 but drops those starting with 999, 95 or 97.
    return QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE "
                          "NOT LIKE '95%') AND (Y.CODRE NOT LIKE '97%')  AND ")
           + deducted;
}

// The LIKE '-1%' test serves across this file as the condition for a line that must count nothing,
// while the statement is still built.
const QString nothingCatec = QStringLiteral(" (B.CATEC LIKE '-1%') ");

QString roLine3Current()
{
    // A line-1 test is dropped when the text after its last space equals one of these patterns.
    // That text includes the quotes, e.g. "... LIKE '3.1.90.92.98%'" yields "'3.1.90.92.98%'".
    static const QStringList excluded
            = {QStringLiteral("'3.1.90.92.98%'"), QStringLiteral("'3.1.90.94.98%'"),
               QStringLiteral("'3.1.91.92.04%'"), QStringLiteral("'3.1.91.92.98%'"),
               QStringLiteral("'3.1.91.94.98%'")};
    QStringList tests;
    for (const QString &test : testesL(1)) {
        if (!excluded.contains(test.section(u' ', -1)))
            tests << test;
    }
    return qualquer(tests);
}

QString firstTenOfL2()
{
    // mid(0, 10) keeps at most the first ten tests and returns fewer when testesL(2) has fewer.
    return qualquer(testesL(2).mid(0, 10));
}

// Line 16: IRRF on personnel income, counted only when the parameter IRRF is "S".
QString roIrrf(const AnexoRgf1Statement &statement)
{
    // Any value other than exactly "S", including an empty one, gives revenue and deduction
    // conditions of '-1%'.
    if (statement.settings.IRRF != u"S") {
        const QString none = QStringLiteral(" AND (Y.CODRE LIKE '-1%') ");
        return AnexoRgf1Template::receita(statement, none, none);
    }
    return AnexoRgf1Template::receita(
            statement, QStringLiteral(" AND (Y.CODRE LIKE '1113.03.1%') "),
            irrfDeduction(QStringLiteral("(X.CODRE LIKE '1113.03.1%') ")));
}

// Line 17: the PACS/PSF programmes, read as revenue or as expense by PACS_RE_DESP: the expense
// condition, and the revenue and deduction conditions.
struct Pacs
{
    QString condicao;
    QString receita;
    QString deducao;
};

// Three cases: PACS not "S" gives conditions of '-1%'. The variant of the previous year's accounts
// uses the FILTRO_PACS_2018 list. Otherwise a fixed set of source codes is used.
Pacs pacs(const AnexoRgf1Settings &settings, bool variantePrevia)
{
    Pacs pacs;
    if (settings.PACS != u"S") {
        pacs.condicao = QStringLiteral("  (B.CATEC LIKE '-1%') ");
        pacs.receita = pacs.deducao = QStringLiteral("  AND (Y.CODRE LIKE '-1%') ");
    } else if (variantePrevia) {
        // The list is written against alias C. and is rewritten to Y. for the revenue side and to
        // X. for the deduction side.
        QString contas = settings.FILTRO_PACS_2018;
        pacs.condicao = contas + QStringLiteral(" AND (B.CATEC LIKE '3.1%') ");
        pacs.receita = QStringLiteral("AND ")
                       + QString(contas).replace(QStringLiteral("C."), QStringLiteral("Y."));
        // The in-place replace on contas must stay last: condicao and receita have already taken
        // the C. text, and moving this earlier would hand them X. aliases.
        pacs.deducao = QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND "
                                      "(Y.CODRE NOT LIKE '95%') AND (Y.CODRE NOT LIKE '97%') AND ")
                       + contas.replace(QStringLiteral("C."), QStringLiteral("X."));
    } else {
        pacs.condicao
                = QStringLiteral(" (C.FONCODIGO IN ('07','27','28')) AND (C.FONRO IN (9, 10, 11))  "
                                 "AND (B.CATEC LIKE '3.1%') ");
        pacs.receita = QStringLiteral(
                " AND (Y.FONCODIGO IN ('07','27','28')) AND (Y.FONRO IN (9, 10, 11)) ");
        pacs.deducao = irrfDeduction(
                QStringLiteral("(X.FONCODIGO IN ('07','27','28')) AND (X.FONRO IN (9, 10, 11)) "));
    }
    return pacs;
}

// Only an exact "R" reads PACS as revenue; any other value, empty included, reads it as expense.
bool pacsComoReceita(const AnexoRgf1Statement &statement)
{
    return statement.settings.PACS_RE_DESP == u"R";
}

// The revenue statement of RO's lines 16 and 17; empty for a line read from the settlements.
QString roReceita(const AnexoRgf1Statement &statement, bool variantePrevia)
{
    if (statement.codigoLinha == 16)
        return roIrrf(statement);
    if (statement.codigoLinha != 17 || !pacsComoReceita(statement))
        return QString();
    const Pacs linha = pacs(statement.settings, variantePrevia);
    return AnexoRgf1Template::receita(statement, linha.receita, linha.deducao);
}

// Line 18: the indemnity items, counted only when the parameter VERBAS is "S".
QString roVerbas(const AnexoRgf1Statement &statement)
{
    return statement.settings.VERBAS == u"S"
                   ? QStringLiteral("(B.CATEC LIKE '3.1.90.11.42%' OR B.CATEC LIKE "
                                    "'3.1.90.11.44%' OR B.CATEC LIKE '3.1.90.11.45%' OR "
                                    "B.CATEC LIKE '3.1.90.11.47%')")
                   : nothingCatec;
}

const QString terceirizacaoRo = QStringLiteral(
        "(COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.__.34%' OR COALESCE(B.CATEC_STN, B.CATEC) LIKE "
        "'3.1.__.34%')");

// The settlement condition of RO's own lines 10, 17 and 18 (17 in the variant of the previous
// year's accounts); none for a revenue line and a standard line.
std::optional<Liquidacao> roLiquidacao(const AnexoRgf1Statement &statement, bool variantePrevia)
{
    switch (statement.codigoLinha) {
    case 10:
        return Liquidacao {terceirizacaoRo};
    case 17:
        if (pacsComoReceita(statement))
            return std::nullopt;
        return Liquidacao {pacs(statement.settings, variantePrevia).condicao};
    case 18:
        return Liquidacao {roVerbas(statement)};
    default:
        return std::nullopt;
    }
}

std::optional<Liquidacao> liquidacaoRO2019(const AnexoRgf1Statement &statement)
{
    const bool atual = statement.filtroAnoAtual;
    switch (statement.codigoLinha) {
    case 3:
        return Liquidacao {atual ? roLine3Current() : condicao2019(3, false)};
    case 4:
        return Liquidacao {atual ? firstTenOfL2() : condicao2019(4, false)};
    case 10:
    case 16:
    case 17:
    case 18:
        return roLiquidacao(statement, !atual);
    default:
        return liquidacao2019(statement);
    }
}

std::optional<Liquidacao> liquidacaoRO2020(const AnexoRgf1Statement &statement)
{
    switch (statement.codigoLinha) {
    case 4:
        // In 2020 the current year tests all of testesL(2) and the previous year only the first
        // ten. The PACS variant flag is always false.
        return Liquidacao {statement.filtroAnoAtual ? qualquer(testesL(2)) : firstTenOfL2()};
    case 10:
    case 16:
    case 17:
    case 18:
        return roLiquidacao(statement, false);
    default:
        return liquidacao2020(statement);
    }
}

// A line's revenue statement, else its settlement statement, else the standard line's own.
QString statementOf(const AnexoRgf1Statement &statement, const QString &receita,
                    const std::optional<Liquidacao> &liquidacao,
                    QString (*padrao)(const AnexoRgf1Statement &))
{
    // A non-empty revenue statement wins. Next comes a settlement condition, and only when neither
    // exists does the standard year's own statement apply.
    if (!receita.isEmpty())
        return receita;
    if (liquidacao)
        return AnexoRgf1Template::liquidacao(statement, *liquidacao);
    return padrao(statement);
}

QString GetFiltroRO2019(const AnexoRgf1Statement &statement)
{
    return statementOf(statement, roReceita(statement, !statement.filtroAnoAtual),
                       liquidacaoRO2019(statement), GetFiltroPadrao2019);
}

QString GetFiltroRO2020(const AnexoRgf1Statement &statement)
{
    return statementOf(statement, roReceita(statement, false), liquidacaoRO2020(statement),
                       GetFiltroPadrao2020);
}

// Total 11 also takes the three RO extras 16 to 18. The net total is 19 because those extras shift
// the standard row 16 forward by three.
void SetSomaRO2019(AnexoRgf1Sums &sums)
{
    sums.InsereSomas(QStringLiteral("2"), QStringLiteral("3+4+5+"));
    sums.InsereSomas(QStringLiteral("6"), QStringLiteral("7+8+9+"));
    sums.InsereSomas(QStringLiteral("1"), QStringLiteral("2+6+10+"));
    sums.InsereSomas(QStringLiteral("11"), QStringLiteral("12+13+14+15+16+17+18+"));
    sums.InsereSomas(QStringLiteral("19"), QStringLiteral("1+11-"));
}

// Codes 16 to 18 follow row 15. The second levels 6 to 8 follow the nivel2 of 5 that SetLinhasRO*
// gives row 15.
const std::vector<AnexoRgf1RowDef> roExtras = {
        {16, 2, 6, 0, "1", "SQL", u"    IRRF Pessoal ativo(Parecer Prévio nº056/2002/TCE-RO)"},
        {17, 2, 7, 0, "1", "SQL", u"    PACS/PSF (Parecer Prévio nº177/2003/TCE-RO)"},
        {18, 2, 8, 0, "1", "SQL",
         u"    Verbas Indenizadoras (Subs, abono, férias, licençam 1/3 de férias)"},
};

void SetLinhasRO2019(AnexoRgf1Rows &rows)
{
    SetLinhasPadraoEstendidas(rows, 2019, roExtras, 5);
}

void SetLinhasRO2020(AnexoRgf1Rows &rows)
{
    // The 2020 layout uses the same extras and the same row-15 level as 2019; only the RCL table
    // differs.
    SetLinhasPadraoEstendidas(rows, 2020, roExtras, 5);
}

// MA and PI: the standard lines 3 to 15 and one extra line 16.
const QString terceirizacaoMaPi = QStringLiteral(
        "(COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.__.34%' OR COALESCE(B.CATEC_STN, B.CATEC) LIKE "
        "'3.1.__.34%' OR COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.90.92.34%')");

// Returns an empty string for every line but 16, so statementOf moves on to the settlement
// condition.
QString maLine16(const AnexoRgf1Statement &statement)
{
    if (statement.codigoLinha != 16)
        return QString();
    return AnexoRgf1Template::receita(statement, QStringLiteral(" AND (Y.CODRE LIKE '1113.03%') "),
                                      irrfDeduction(QStringLiteral("(X.CODRE LIKE '1113.03%%') ")));
}

// An empty account list matches nothing.
std::optional<Liquidacao> piLine16(const AnexoRgf1Statement &statement)
{
    // filtroAnoAtual chooses the new list and its absence the old one. The list is an SQL
    // condition joined with AND to the 3.1 nature test.
    const QString &lista = statement.filtroAnoAtual ? statement.settings.FILTRO_PI_NOVO
                                                    : statement.settings.FILTRO_PI_ANTIGO;
    // trimmed() makes a list of blanks count as empty; otherwise the result would begin with "
    // AND" and not be a condition on its own.
    if (lista.trimmed().isEmpty())
        return Liquidacao {nothingCatec};
    return Liquidacao {lista
                       + QStringLiteral(" AND (COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1%') ")};
}

// MA's line 16 is revenue, PI's a settlement condition of its own.
std::optional<Liquidacao> liquidacaoMaPi(const AnexoRgf1Statement &statement, bool pi, int ano)
{
    if (statement.codigoLinha == 16)
        return pi ? piLine16(statement) : std::nullopt;
    if (ano == 2019 && statement.codigoLinha == 10)
        return Liquidacao {terceirizacaoMaPi};
    return ano == 2019 ? liquidacao2019(statement) : liquidacao2020(statement);
}

QString maPi(const AnexoRgf1Statement &statement, bool pi, int ano)
{
    return statementOf(statement, pi ? QString() : maLine16(statement),
                       liquidacaoMaPi(statement, pi, ano),
                       ano == 2019 ? GetFiltroPadrao2019 : GetFiltroPadrao2020);
}

AnexoRgf1Agrupamento maPiAgrupamento(bool pi, int ano)
{
    // pi and ano are captured by value, so the agrupamento tests the same conditions that maPi
    // turns into SQL.
    return AnexoRgf1Template::agrupamento(
            [pi, ano](const AnexoRgf1Statement &s) { return liquidacaoMaPi(s, pi, ano); });
}

void SetSomaMA2019(AnexoRgf1Sums &sums)
{
    sums.InsereSomas(QStringLiteral("2"), QStringLiteral("3+4+5+"));
    sums.InsereSomas(QStringLiteral("6"), QStringLiteral("7+8+9+"));
    sums.InsereSomas(QStringLiteral("1"), QStringLiteral("2+6+10+"));
    // Total 11 takes the single extra row 16, and the net total moves from 16 to 17.
    sums.InsereSomas(QStringLiteral("11"), QStringLiteral("12+13+14+15+16+"));
    sums.InsereSomas(QStringLiteral("17"), QStringLiteral("1+11-"));
}

// nivel2 5 follows the level of 4 that the MA and PI row routines give row 15.
const std::vector<AnexoRgf1RowDef> maExtra
        = {{16, 2, 5, 0, "1", "SQL", u"    Decisão PL –TCE nº 15/2004"}};
const std::vector<AnexoRgf1RowDef> piExtra
        = {{16, 2, 5, 0, "1", "SQL", u"    Programas com Saúde(Acordão 1.153/2014 TCE-PI)"}};

} // namespace

namespace AnexoRgf1Estados {

AnexoRgf1LayoutRoutines ro2019()
{
    return {GetFiltroRO2019, SetLinhasRO2019, SetSomaRO2019};
}

AnexoRgf1LayoutRoutines ro2020()
{
    // ro2020 reuses SetSomaRO2019 because the expense rows and the RO extras are the same in both
    // years.
    return {GetFiltroRO2020, SetLinhasRO2020, SetSomaRO2019};
}

AnexoRgf1LayoutRoutines ma2019()
{
    return {[](const AnexoRgf1Statement &s) { return maPi(s, false, 2019); },
            [](AnexoRgf1Rows &rows) { SetLinhasPadraoEstendidas(rows, 2019, maExtra, 4); },
            SetSomaMA2019};
}

AnexoRgf1LayoutRoutines ma2020()
{
    return {[](const AnexoRgf1Statement &s) { return maPi(s, false, 2020); },
            [](AnexoRgf1Rows &rows) { SetLinhasPadraoEstendidas(rows, 2020, maExtra, 4); },
            SetSomaMA2019};
}

AnexoRgf1LayoutRoutines pi2019()
{
    return {[](const AnexoRgf1Statement &s) { return maPi(s, true, 2019); },
            [](AnexoRgf1Rows &rows) { SetLinhasPadraoEstendidas(rows, 2019, piExtra, 4); },
            SetSomaMA2019};
}

AnexoRgf1LayoutRoutines pi2020()
{
    return {[](const AnexoRgf1Statement &s) { return maPi(s, true, 2020); },
            [](AnexoRgf1Rows &rows) { SetLinhasPadraoEstendidas(rows, 2020, piExtra, 4); },
            SetSomaMA2019};
}

const AnexoRgf1Agrupamento &roAgrupamento(int ano)
{
    // Each function-local static is built once, on the first call, and lives for the rest of the
    // program, so the returned reference stays valid. Any year other than 2019 gets the 2020
    // object.
    static const AnexoRgf1Agrupamento ro2019 = AnexoRgf1Template::agrupamento(liquidacaoRO2019);
    static const AnexoRgf1Agrupamento ro2020 = AnexoRgf1Template::agrupamento(liquidacaoRO2020);
    return ano == 2019 ? ro2019 : ro2020;
}

const AnexoRgf1Agrupamento &maAgrupamento(int ano)
{
    // Same caching as roAgrupamento. MA and PI differ only in the pi flag passed to
    // maPiAgrupamento.
    static const AnexoRgf1Agrupamento ma2019 = maPiAgrupamento(false, 2019);
    static const AnexoRgf1Agrupamento ma2020 = maPiAgrupamento(false, 2020);
    return ano == 2019 ? ma2019 : ma2020;
}

const AnexoRgf1Agrupamento &piAgrupamento(int ano)
{
    static const AnexoRgf1Agrupamento pi2019 = maPiAgrupamento(true, 2019);
    static const AnexoRgf1Agrupamento pi2020 = maPiAgrupamento(true, 2020);
    return ano == 2019 ? pi2019 : pi2020;
}

} // namespace AnexoRgf1Estados
