/*
 * Turns the standard pattern lists into SQL conditions for the expense rows of RGF annex I. Each
 * pattern becomes a LIKE test on the national code (the STN code when set, else the commitment's
 * own) or on the own code. A list becomes the parenthesised OR of its tests. The L lists serve the
 * current year of 2019 and both years of 2020, the M lists the previous year of 2019. condicao2019
 * and common2020 pick a row's list, liquidacao2019 and liquidacao2020 wrap it as a settlement
 * condition, and testesL, testesM, excecoesM1, qualquer and nacionalComo let the state layouts
 * compose their own conditions.
 */
#include "AnexoRgf1Padrao.h"

#include "reports/AnexoRgf1Template.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

// The expense-nature code in the national chart where the commitment has one, else its own.
const QString nacional = QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)");
// The commitment's own nature code, tested by the 'C' patterns, by cIn and by the RPPS statement
// of row 15.
const QString proprio = QStringLiteral("B.CATEC");

// A pattern tested on the national code ('N') or on the commitment's own code ('C').
struct Pattern
{
    // 'C' selects proprio; any other value selects nacional, and every other entry here uses 'N'.
    char on;
    const char *like;
};

QString test(const QString &expression, const char *like, const char *op = "LIKE")
{
    // For example, test(proprio, "3.1.__.01%") gives "B.CATEC LIKE '3.1.__.01%'". With op "NOT
    // LIKE" it gives the negated test used for M1's exceptions.
    return expression + u' ' + QLatin1StringView(op) + QStringLiteral(" '")
           + QLatin1StringView(like) + u'\'';
}

// The parenthesised OR of the tests, in list order.
QString anyOf(const QStringList &tests)
{
    // One test comes back in parentheses on its own, and an empty list gives "()". Callers rely on
    // the parentheses to AND further tests onto the whole OR.
    return u'(' + tests.join(QStringLiteral(" OR ")) + u')';
}

// The OR over a short literal list of national-code patterns, used by the terceirizacao, row 15
// and 2020 row 14 conditions.
QString nIn(std::initializer_list<const char *> patterns)
{
    QStringList tests;
    for (const char *pattern : patterns)
        tests << test(nacional, pattern);
    return anyOf(tests);
}

// The same over the commitment's own code, used only by the previous-year RPPS statement of row
// 15.
QString cIn(std::initializer_list<const char *> patterns)
{
    QStringList tests;
    for (const char *pattern : patterns)
        tests << test(proprio, pattern);
    return anyOf(tests);
}

// Each entry picks its column by its tag, so one OR can mix own-code and national-code tests, as
// the M lists do.
template<std::size_t N>
QString listed(const Pattern (&patterns)[N])
{
    QStringList tests;
    for (const Pattern &pattern : patterns)
        tests << test(pattern.on == 'C' ? proprio : nacional, pattern.like);
    return anyOf(tests);
}

// Lists of the current codes (the current year of 2019 and both years of 2020).
constexpr const char *L1[]
        = {"3.1.20%",       "3.1.22%",       "3.1.31%",       "3.1.32%",       "3.1.35%",
           "3.1.36%",       "3.1.40%",       "3.1.41%",       "3.1.42%",       "3.1.45%",
           "3.1.46%",       "3.1.50%",       "3.1.60%",       "3.1.67%",       "3.1.71%",
           "3.1.72%",       "3.1.73%",       "3.1.74%",       "3.1.75%",       "3.1.76%",
           "3.1.93%",       "3.1.94%",       "3.1.99%",       "3.1.__.04%",    "3.1.__.11%",
           "3.1.90.12%",    "3.1.__.16%",    "3.1.90.17%",    "3.1.__.41%",    "3.1.__.67%",
           "3.1.90.91.01%", "3.1.90.91.02%", "3.1.90.91.08%", "3.1.90.91.11%", "3.1.90.91.14%",
           "3.1.90.91.17%", "3.1.90.91.20%", "3.1.90.91.25%", "3.1.90.91.26%", "3.1.90.91.27%",
           "3.1.90.91.97%", "3.1.90.91.99%", "3.1.90.92.04%", "3.1.90.92.11%", "3.1.90.92.12%",
           "3.1.90.92.16%", "3.1.90.92.17%", "3.1.90.92.91%", "3.1.90.92.94%", "3.1.90.92.96%",
           "3.1.90.92.98%", "3.1.90.92.99%", "3.1.90.94.01%", "3.1.90.94.02%", "3.1.90.94.14%",
           "3.1.90.94.15%", "3.1.90.94.98%", "3.1.90.94.99%", "3.1.__.96%",    "3.1.__.99%",
           "3.1.91.91.99%", "3.1.91.92.04%", "3.1.91.92.91%", "3.1.91.92.96%", "3.1.91.92.98%",
           "3.1.91.92.99%", "3.1.91.94.98%", "3.1.91.94.99%", "3.1.95.91%",    "3.1.95.92%",
           "3.1.95.94%",    "3.1.96.91%",    "3.1.96.92%",    "3.1.96.94%"};
constexpr const char *L2[]
        = {"3.1.__.07%",    "3.1.__.13%",    "3.1.90.92.07%", "3.1.90.92.13%", "3.1.91.91.51%",
           "3.1.91.91.52%", "3.1.91.91.53%", "3.1.91.91.54%", "3.1.91.92.13%", "3.1.91.94.51%",
           "3.1.91.92.05%", "3.1.91.92.06%", "3.1.91.92.07%", "3.1.91.92.08%", "3.1.91.92.09%",
           "3.1.91.92.10%", "3.1.91.92.11%", "3.1.91.92.12%", "3.1.91.92.51%"};
// L3 is row 5 of the standard layouts. Two of its codes, 3.1.90.05.98 and 3.1.90.05.99, are the
// ones 2020 moves to row 9 in the current year.
constexpr const char *L3[] = {"3.1.90.05.01%", "3.1.90.05.03%", "3.1.90.04.04%", "3.1.90.05.09%",
                              "3.1.90.05.10%", "3.1.90.05.98%", "3.1.90.05.99%", "3.1.90.92.05%"};
constexpr const char *L4[] = {"3.1.90.01%",    "3.1.90.91.09%", "3.1.90.91.12%", "3.1.90.91.15%",
                              "3.1.90.91.18%", "3.1.90.91.23%", "3.1.90.91.24%", "3.1.90.91.28%",
                              "3.1.90.91.29%", "3.1.90.92.01%", "3.1.90.94.03%", "3.1.90.94.04%"};
constexpr const char *L5[]
        = {"3.1.90.03%",    "3.1.90.91.10%", "3.1.90.91.13%", "3.1.90.91.16%", "3.1.90.91.19%",
           "3.1.90.91.30%", "3.1.90.91.31%", "3.1.90.91.36%", "3.1.90.91.37%", "3.1.90.92.59%",
           "3.1.90.94.06%", "3.1.90.94.13%", "3.1.90.92.03%"};
// L6 is row 9, the four 3.1.90.05.05 to .08 codes.
constexpr const char *L6[] = {"3.1.90.05.05%", "3.1.90.05.06%", "3.1.90.05.07%", "3.1.90.05.08%"};
// Of L3 the two codes that 2020 moves to line 9 in the current year.
constexpr const char *movedTo9[] = {"3.1.90.05.98%", "3.1.90.05.99%"};

// Lists of the previous codes (the previous year of 2019).
constexpr Pattern M1[] = {{'C', "3.1.__.04%"},    {'C', "3.1.__.07%"},    {'C', "3.1.__.08%"},
                          {'C', "3.1.__.11%"},    {'C', "3.1.90.12%"},    {'C', "3.1.__.16%"},
                          {'C', "3.1.90.17%"},    {'C', "3.1.__.67%"},    {'C', "3.1.__.96%"},
                          {'C', "3.1.__.99%"},    {'N', "3.1.__.91.01%"}, {'N', "3.1.__.91.02%"},
                          {'N', "3.1.__.91.08%"}, {'N', "3.1.__.91.11%"}, {'N', "3.1.__.91.14%"},
                          {'N', "3.1.__.91.17%"}, {'N', "3.1.__.91.20%"}, {'N', "3.1.__.91.25%"},
                          {'N', "3.1.__.91.26%"}, {'N', "3.1.__.91.27%"}, {'N', "3.1.__.91.97%"},
                          {'N', "3.1.__.91.99%"}, {'N', "3.1.__.94.01%"}, {'N', "3.1.__.94.02%"},
                          {'N', "3.1.__.94.14%"}, {'N', "3.1.__.94.15%"}, {'N', "3.1.__.94.99%"},
                          {'N', "3.1.71.70%"},    {'N', "3.1.__.92%"}};
// These are ANDed as NOT LIKE tests after M1's OR. So a 3.1.__.92 code under elements 01, 03, 05,
// 13 or 59 stays out of row 3 of the previous year, even though M1 lists 3.1.__.92%.
constexpr const char *M1Except[]
        = {"3.1.__.92.01%", "3.1.__.92.03%", "3.1.__.92.05%", "3.1.__.92.13%", "3.1.__.92.59%"};
// "3.1.__.91.5%" covers every code continuing 3.1.__.91.5, e.g. 3.1.90.91.51 to 3.1.90.91.59, in
// one test. M5's "3.1.__.91.3%" does the same for 3.1.__.91.3.
constexpr Pattern M2[] = {
        {'C', "3.1.__.13%"}, {'N', "3.1.__.91.5%"}, {'N', "3.1.__.92.13%"}, {'N', "3.1.__.94.51%"}};
constexpr Pattern M3[] = {{'N', "3.1.__.05.01%"}, {'N', "3.1.__.05.03%"}, {'N', "3.1.__.05.04%"},
                          {'N', "3.1.__.05.09%"}, {'N', "3.1.__.05.99%"}, {'C', "3.1.__.09%"},
                          {'N', "3.1.__.92.05%"}};
constexpr Pattern M4[] = {{'C', "3.1.__.01%"},    {'N', "3.1.__.91.09%"}, {'N', "3.1.__.91.12%"},
                          {'N', "3.1.__.91.15%"}, {'N', "3.1.__.91.18%"}, {'N', "3.1.__.91.23%"},
                          {'N', "3.1.__.91.24%"}, {'N', "3.1.__.91.28%"}, {'N', "3.1.__.91.29%"},
                          {'N', "3.1.__.92.01%"}, {'N', "3.1.__.92.03%"}, {'N', "3.1.__.94.03%"},
                          {'N', "3.1.__.94.04%"}};
constexpr Pattern M5[] = {{'C', "3.1.__.03%"},    {'N', "3.1.__.91.10%"}, {'N', "3.1.__.91.13%"},
                          {'N', "3.1.__.91.16%"}, {'N', "3.1.__.91.19%"}, {'N', "3.1.__.91.3%"},
                          {'N', "3.1.__.92.59%"}, {'N', "3.1.__.94.06%"}, {'N', "3.1.__.94.13%"}};
constexpr Pattern M6[] = {{'N', "3.1.__.05.05%"},
                          {'N', "3.1.__.05.06%"},
                          {'N', "3.1.__.05.07%"},
                          {'N', "3.1.__.05.08%"}};

// keep filters the array before the OR. nIn(L3, notMovedTo9) leaves out the two movedTo9 codes,
// giving six tests of L3's eight.
template<std::size_t N>
QString nIn(const char *const (&patterns)[N], bool (*keep)(const char *) = nullptr)
{
    QStringList tests;
    for (const char *pattern : patterns) {
        if (!keep || keep(pattern))
            tests << test(nacional, pattern);
    }
    return anyOf(tests);
}

bool notMovedTo9(const char *pattern)
{
    // Compares the pattern text, not the pointer, so an equal literal in another array still
    // counts as moved.
    return std::none_of(std::begin(movedTo9), std::end(movedTo9),
                        [pattern](const char *moved) { return qstrcmp(pattern, moved) == 0; });
}

QString m1()
{
    // M1's OR comes first, then each exception as " AND COALESCE(...) NOT LIKE '...'". The OR is
    // parenthesised, so the exceptions bind to all of M1.
    QString condition = listed(M1);
    for (const char *pattern : M1Except)
        condition += QStringLiteral(" AND ") + test(nacional, pattern, "NOT LIKE");
    return condition;
}

// Line 9 of 2020 in the current year: L6 followed by the two codes moved from line 5.
QString l6Current2020()
{
    // Six tests in one OR: the four L6 codes, then the two moved codes that the current year's row
    // 5 leaves out.
    QStringList tests;
    for (const char *pattern : L6)
        tests << test(nacional, pattern);
    for (const char *pattern : movedTo9)
        tests << test(nacional, pattern);
    return anyOf(tests);
}

QString recursosVinculados()
{
    // The allocation's STN source code: any first character, then 410 or 420.
    return QStringLiteral("(C.FONTE_STN LIKE '_.410%' OR C.FONTE_STN LIKE '_.420%')");
}

// Line 15 of 2019 in the current year: the inactive staff paid from the pension resources.
QString inativosVinculados2019()
{
    // nIn parenthesises the three element codes, so the resource test is ANDed with all of them.
    return nIn({"3.1.90.01%", "3.1.90.03%", "3.1.90.05%"}) + QStringLiteral(" AND ")
           + recursosVinculados();
}

const QString terceirizacao = nIn({"3.3.__.34%", "3.3.90.92.34%"});

// Line 15 of the previous year of 2019 reads the RPPS's inactive staff for the scopes that
// include it, in the entities of the RPPS whatever the scope's entity condition.
bool line15PreviousRpps2019(const AnexoRgf1Statement &statement)
{
    // Only the previous year's row 15 in scope C or E, or in a UG scope whose TIPO_UG is 8, takes
    // the RPPS statement. The scope is trimmed before the comparison.
    const AnexoRgf1Settings &settings = statement.settings;
    const QString scope = settings.TipoEntidade.trimmed();
    return statement.codigoLinha == 15 && !statement.filtroAnoAtual
           && (scope == u"C" || scope == u"E" || (scope == u"UG" && settings.TIPO_UG == u"8"));
}

QString line15PreviousRpps2019Filtro(const AnexoRgf1Statement &statement)
{
    AnexoRgf1Statement own = statement;
    // The copy's entity filter is replaced by the entities of type 8, whatever the scope's own
    // filter was. The caller's settings are left unchanged.
    own.settings.FILTRO_EMPRESA = QStringLiteral(
            " AND C.EMPRESA IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.TIPO = 8) ");
    // Tests the commitment's own code, not the national code, with an empty third argument.
    return AnexoRgf1Template::liquidacao(
            own, cIn({"3.1.__.01%", "3.1.__.03%", "3.1.__.09%", "3.1.__.05%"}), QString());
}

int commonNumber2020(int codigoLinha)
{
    // Maps a 2020 row code to the number common2020 switches on. Rows 1, 2, 6, 11 and 16, the
    // sums, and any other code give 0, which common2020 turns into an empty condition.
    switch (codigoLinha) {
    case 3:
        return 1;
    case 4:
        return 2;
    case 5:
        return 3;
    case 7:
        return 4;
    case 8:
        return 5;
    case 9:
        return 6;
    case 10:
        return 7;
    case 12:
        return 8;
    case 13:
        return 9;
    case 14:
        return 10;
    case 15:
        return 11;
    default:
        return 0;
    }
}

QString common2020(int numero, bool atual)
{
    switch (numero) {
    case 1:
        return nIn(L1);
    case 2:
        return nIn(L2);
    case 3:
        // In the current year the two moved codes leave row 5 here and case 6 adds them to row 9.
        // The previous year keeps them in row 5.
        return atual ? nIn(L3, notMovedTo9) : nIn(L3);
    case 4:
        return nIn(L4);
    case 5:
        return nIn(L5);
    case 6:
        return atual ? l6Current2020() : nIn(L6);
    case 7:
        return terceirizacao;
    case 8:
        return test(nacional, "3.1.__.94%");
    case 9:
        return test(nacional, "3.1.__.91%");
    case 10:
        // Row 14: the current year adds 3.3.90.92.34 to 3.1.__.92.
        return atual ? nIn({"3.1.__.92%", "3.3.90.92.34%"}) : test(nacional, "3.1.__.92%");
    case 11:
        // Row 15: the current year also takes 3.1.90.92.01, .03 and .05. Both years AND the result
        // with the linked resources.
        return (atual ? nIn({"3.1.90.01%", "3.1.90.03%", "3.1.90.05%", "3.1.90.92.01%",
                             "3.1.90.92.03%", "3.1.90.92.05%"})
                      : nIn({"3.1.90.01%", "3.1.90.03%", "3.1.90.05%"}))
               + QStringLiteral(" AND ") + recursosVinculados();
    default:
        return QString();
    }
}

} // namespace

namespace AnexoRgf1Padrao {

QString condicao2019(int codigoLinha, bool filtroAnoAtual)
{
    // Rows 1, 2, 6, 11 and 16 are sums and fall to the default. Row 15 of the previous year is
    // empty here, and liquidacao2019 and GetFiltroPadrao2019 supply it.
    switch (codigoLinha) {
    case 3:
        return filtroAnoAtual ? nIn(L1) : m1();
    case 4:
        return filtroAnoAtual ? nIn(L2) : listed(M2);
    case 5:
        return filtroAnoAtual ? nIn(L3) : listed(M3);
    case 7:
        return filtroAnoAtual ? nIn(L4) : listed(M4);
    case 8:
        return filtroAnoAtual ? nIn(L5) : listed(M5);
    case 9:
        return filtroAnoAtual ? nIn(L6) : listed(M6);
    case 10:
        return terceirizacao;
    case 12:
        return test(nacional, "3.1.__.94%");
    case 13:
        return test(nacional, "3.1.__.91%");
    case 14:
        return test(nacional, "3.1.__.92%");
    case 15:
        return filtroAnoAtual ? inativosVinculados2019() : QString();
    default:
        return QString();
    }
}

std::optional<AnexoRgf1Template::Liquidacao> liquidacao2019(const AnexoRgf1Statement &statement)
{
    // None here means the grouping gets no line for the RPPS case. GetFiltroPadrao2019 builds that
    // row's statement over the RPPS entities.
    if (line15PreviousRpps2019(statement))
        return std::nullopt;
    // The other scopes have no RPPS: nothing for line 15 of the previous year.
    QString condicao = statement.codigoLinha == 15 && !statement.filtroAnoAtual
                               ? QStringLiteral("B.CATEC LIKE '-1' ")
                               : condicao2019(statement.codigoLinha, statement.filtroAnoAtual);
    if (condicao.isEmpty())
        return std::nullopt;
    // The flag is set only for row 14, the 3.1.__.92 row, matching 2020's common number 10.
    return AnexoRgf1Template::Liquidacao {std::move(condicao), statement.codigoLinha == 14};
}

QString GetFiltroPadrao2019(const AnexoRgf1Statement &statement)
{
    // The RPPS case has to be tested before liquidacao2019, which returns none for it and would
    // leave the row with no statement.
    if (line15PreviousRpps2019(statement))
        return line15PreviousRpps2019Filtro(statement);
    const std::optional<AnexoRgf1Template::Liquidacao> liquidacao = liquidacao2019(statement);
    return liquidacao ? AnexoRgf1Template::liquidacao(statement, *liquidacao) : QString();
}

std::optional<AnexoRgf1Template::Liquidacao> liquidacao2020(const AnexoRgf1Statement &statement)
{
    const int numero = commonNumber2020(statement.codigoLinha);
    QString condicao = common2020(numero, statement.filtroAnoAtual);
    if (condicao.isEmpty())
        return std::nullopt;
    // Flagged only for common number 10, which is row 14, the same 3.1.__.92 row as 2019's.
    return AnexoRgf1Template::Liquidacao {std::move(condicao), numero == 10};
}

QString GetFiltroPadrao2020(const AnexoRgf1Statement &statement)
{
    const std::optional<AnexoRgf1Template::Liquidacao> liquidacao = liquidacao2020(statement);
    return liquidacao ? AnexoRgf1Template::liquidacao(statement, *liquidacao) : QString();
}

const AnexoRgf1Agrupamento &agrupamento2019()
{
    // Built once, on the first call, from liquidacao2019. The layout map keeps its address.
    static const AnexoRgf1Agrupamento agrupamento = AnexoRgf1Template::agrupamento(liquidacao2019);
    return agrupamento;
}

const AnexoRgf1Agrupamento &agrupamento2020()
{
    static const AnexoRgf1Agrupamento agrupamento = AnexoRgf1Template::agrupamento(liquidacao2020);
    return agrupamento;
}

// Unlike nIn, national and own return the tests unjoined. Callers can then add, remove or reorder
// tests before qualquer joins them.
template<std::size_t N>
QStringList national(const char *const (&patterns)[N])
{
    QStringList tests;
    for (const char *pattern : patterns)
        tests << test(nacional, pattern);
    return tests;
}

template<std::size_t N>
QStringList own(const Pattern (&patterns)[N])
{
    QStringList tests;
    for (const Pattern &pattern : patterns)
        tests << test(pattern.on == 'C' ? proprio : nacional, pattern.like);
    return tests;
}

QStringList testesL(int lista)
{
    // A list outside 1 to 6 gives an empty list; passed to qualquer, that becomes "()".
    switch (lista) {
    case 1:
        return national(L1);
    case 2:
        return national(L2);
    case 3:
        return national(L3);
    case 4:
        return national(L4);
    case 5:
        return national(L5);
    case 6:
        return national(L6);
    default:
        return {};
    }
}

QStringList testesM(int lista)
{
    // The tests keep each entry's own column, as listed does, but stay unjoined.
    switch (lista) {
    case 1:
        return own(M1);
    case 2:
        return own(M2);
    case 3:
        return own(M3);
    case 4:
        return own(M4);
    case 5:
        return own(M5);
    case 6:
        return own(M6);
    default:
        return {};
    }
}

QStringList excecoesM1()
{
    // The five exceptions as separate NOT LIKE tests for a caller to AND onto an OR, as the GO
    // layout's previous-year row 2 does.
    QStringList tests;
    for (const char *pattern : M1Except)
        tests << test(nacional, pattern, "NOT LIKE");
    return tests;
}

QString qualquer(const QStringList &testes)
{
    return anyOf(testes);
}

QString nacionalComo(const char *like)
{
    // For example, nacionalComo("3.1.__.94%") gives "COALESCE(B.CATEC_STN, B.CATEC) LIKE
    // '3.1.__.94%'". That is the same text testesL builds, so exact string comparison between them
    // works.
    return test(nacional, like);
}

} // namespace AnexoRgf1Padrao
