/*
 * Builds the named-parameter SQL behind the annex reports: revenue by line and by resource with
 * their deduction lines, settled expense by resource and subfunction, and single totals. Shared
 * FROM and WHERE fragments fix the aliases that every filter text relies on. Builders that filter
 * by entity use getFiltroEntidade, which adds ":EMPRESA" only for a non-blank entity, and bound
 * sets that parameter under the same test, so placeholder and value stay in step. m_ano decides
 * whether the revenue code lists apply.
 */
#include "reports/AnexoSql.h"

#include <QStringList>

namespace {

// A is the revenue entry, B its budget line, C the line's table row and Z the row named by C's
// CODRE_ORIGEM. The code filters test Z.CODRENUMERO.
const QString revenueJoins = QStringLiteral("FROM RECEIT A "
                                            "INNER JOIN RECDIS B ON b.FICHA = a.ficha "
                                            "INNER JOIN RECTAB C ON C.CODRE = B.CODRE "
                                            "INNER JOIN RECTAB Z ON Z.CODRE = C.CODRE_ORIGEM ");

// B is the deduction line; RECORC_DEDUCOES names, by the deduction's own code, the line W it
// deducts, whose origin Z chooses the annex.
const QString deductionJoins
        = QStringLiteral("FROM RECEIT A "
                         "INNER JOIN RECDIS B ON b.FICHA = a.ficha "
                         "INNER JOIN RECTAB C ON C.CODRE = B.CODRE "
                         "INNER JOIN RECORC_DEDUCOES D ON D.CODRE_REF = B.CODRE "
                         "INNER JOIN RECDIS W ON W.FICHA = D.FICHA "
                         "INNER JOIN RECTAB Y ON Y.CODRE = W.CODRE "
                         "INNER JOIN RECTAB Z ON Z.CODRE = Y.CODRE_ORIGEM ");

// X is Z's second-level row (Z.N2), read as NOME2 by the line and resource statements.
// getSQLReceitaTotalMunicipio joins X on Z.N1 instead.
const QString secondLevelJoin = QStringLiteral("INNER JOIN RECTAB X ON X.CODRE = Z.N2 ");

// Leaves :DTINI and :DTFIM as placeholders, which bound sets.
const QString revenuePeriod = QStringLiteral("WHERE (A.DTLAN BETWEEN :DTINI AND :DTFIM) ");
const QString analyticBudgetLine = QStringLiteral("  AND B.EXTRA = 'N'   AND C.TIPO = 'A' ");
// Lines whose code starts with 9 are deduction lines. The first SELECT of each revenue statement
// excludes them, and the second, over deductionJoins, selects them.
const QString notDeduction = QStringLiteral("  AND (B.CODRE NOT LIKE '9%') ");

// Here the aliases differ from the revenue fragments: A is the settlement, C its commitment and B
// the commitment's allocation. D is a LEFT JOIN, so settlements with no subfunction row still
// count. The subfunction is characters 4 to 6 of C.CFPRO_ANT when that is set, else B.SUBFUNCAO.
const QString settledExpense
        = QStringLiteral("FROM VIEWLIQ A INNER JOIN DESPES C ON C.PKEMP = A.PKEMP "
                         "INNER JOIN DESDIS B ON B.FICHA = C.FICHA "
                         "LEFT JOIN TABSUBFUNCAO D ON D.SUBFUNCAO = "
                         "COALESCE(SUBSTRING(C.CFPRO_ANT FROM 4 FOR 3), B.SUBFUNCAO) ");
const QString settlementPeriod = QStringLiteral("  AND A.DATAE BETWEEN :DTINI AND :DTFIM ");
const QString notSurplus = QStringLiteral("  AND COALESCE(C.CPECULIAR, '000') <> '502' ");

// " AND (field LIKE 'p1%' OR field LIKE 'p2%' ...) ".
QString likeAny(const QString &field, const QStringList &prefixes)
{
    // Example: Z.CODRENUMERO with {"132", "175801"} gives " AND (Z.CODRENUMERO LIKE '132%' OR
    // Z.CODRENUMERO LIKE '175801%') ". In LIKE, an "_" inside a prefix matches any single
    // character.
    QStringList tests;
    for (const QString &prefix : prefixes)
        tests << field + QStringLiteral(" LIKE '") + prefix + QStringLiteral("%'");
    return QStringLiteral(" AND (") + tests.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

// A classification prefix whose sub-element starts with one of the given prefixes.
QString withSubElement(const QString &classification, const QStringList &subElements)
{
    // Example: ("3.1.90.05.00", {"02", "03"}) gives "((COALESCE(C.CATEC_ANT, C.CATEC) LIKE
    // '3.1.90.05.00%') AND ((C.SUBDESDOBRO LIKE '02%') OR (C.SUBDESDOBRO LIKE '03%')))".
    // C.CATEC_ANT, when not null, is tested instead of C.CATEC.
    QStringList tests;
    for (const QString &subElement : subElements)
        tests << QStringLiteral("(C.SUBDESDOBRO LIKE '") + subElement + QStringLiteral("%')");
    return QStringLiteral("((COALESCE(C.CATEC_ANT, C.CATEC) LIKE '") + classification
           + QStringLiteral("%') AND (") + tests.join(QStringLiteral(" OR "))
           + QStringLiteral("))");
}

QString classificationLike(const QString &classification)
{
    return QStringLiteral("(COALESCE(C.CATEC_ANT, C.CATEC) LIKE '") + classification
           + QStringLiteral("%')");
}

// Unlike likeAny, the tests are already complete conditions, and their OR is appended after two
// leading spaces.
QString anyOf(const QStringList &tests)
{
    return QStringLiteral("  AND (") + tests.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

// Both dates are always set. The entity is trimmed and converted with toLongLong, which gives 0
// for text that isn't a number. It is set only when non-blank, just as getFiltroEntidade adds its
// placeholder.
NamedStatement bound(const QString &sql, const AnexoPeriodo &periodo)
{
    NamedStatement statement {sql, {}};
    statement.setParam(QStringLiteral("DTINI"), periodo.dtIni);
    statement.setParam(QStringLiteral("DTFIM"), periodo.dtFim);
    if (!periodo.entidade.trimmed().isEmpty())
        statement.setParam(QStringLiteral("EMPRESA"), periodo.entidade.trimmed().toLongLong());
    return statement;
}

// Gives the factor multiplied into each amount for the PERC column: "E" gives SUM(A.VAREC * 0.25),
// and "OC" gives 0, so its PERC is zero.
QString revenueShare(const QString &anexo)
{
    if (anexo == QLatin1String("E"))
        return QStringLiteral("0.25");
    if (anexo == QLatin1String("S"))
        return QStringLiteral("0.15");
    if (anexo == QLatin1String("F"))
        return QStringLiteral("0.20");
    if (anexo == QLatin1String("F60"))
        return QStringLiteral("0.60");
    if (anexo == QLatin1String("OC"))
        return QStringLiteral("0");
    return {};
}

// Gives the resource list for an IN clause; "F" and "F60" share the same list.
QString revenueResources(const QString &anexo)
{
    if (anexo == QLatin1String("E"))
        return QStringLiteral("'0020', '0031'");
    if (anexo == QLatin1String("S"))
        return QStringLiteral("'0040'");
    if (anexo == QLatin1String("F") || anexo == QLatin1String("F60"))
        return QStringLiteral("'0031'");
    return {};
}

QString resourceIn(const QString &resources)
{
    return QStringLiteral("  AND B.FONCODIGO IN (") + resources + QStringLiteral(") ");
}

// Holds the three parts of a settled-expense choice: the resource list for an IN clause, the
// function code compared whole, and a complete AND condition on C.CPECULIAR.
struct ExpenseChoice
{
    QString resources;
    QString function;
    QString characteristic;
};

// Every named annex except "F60" and "F60_1" uses notSurplus. Those two instead require '501' and
// '502', so they split the same resource and function by characteristic.
ExpenseChoice expenseChoice(const QString &anexo)
{
    if (anexo == QLatin1String("E"))
        return {QStringLiteral("'0020', '0031'"), QStringLiteral("'12'"), notSurplus};
    if (anexo == QLatin1String("S"))
        return {QStringLiteral("'0040'"), QStringLiteral("'10'"), notSurplus};
    if (anexo == QLatin1String("F"))
        return {QStringLiteral("'0031'"), QStringLiteral("'12'"), notSurplus};
    if (anexo == QLatin1String("F60"))
        return {QStringLiteral("'0031'"), QStringLiteral("'12'"),
                QStringLiteral("  AND COALESCE(C.CPECULIAR, '000') = '501' ")};
    if (anexo == QLatin1String("F60_1"))
        return {QStringLiteral("'0031'"), QStringLiteral("'12'"),
                QStringLiteral("  AND COALESCE(C.CPECULIAR, '000') = '502' ")};
    return {};
}

} // namespace

// m_ano is read only by getFiltroReceita_Anexos, which applies its code lists from 2019 on.
AnexoSql::AnexoSql(int ano)
    : m_ano(ano)
{ }

// A blank or whitespace-only entity gives no condition. Otherwise the condition uses the given
// alias and the :EMPRESA placeholder.
QString AnexoSql::getFiltroEntidade(const QString &alias, const QString &entidade)
{
    if (entidade.trimmed().isEmpty())
        return {};
    return QStringLiteral("  AND ") + alias + QStringLiteral(".EMPRESA = :EMPRESA ");
}

QString AnexoSql::getFiltroReceita_Anexos(const QString &anexo) const
{
    // Before 2019 no code filter applies, so the statements sum every line that passes their other
    // conditions.
    if (m_ano < 2019)
        return {};
    QStringList prefixes;
    if (anexo == QLatin1String("F")) {
        prefixes = {"1112011", "1718012", "1718015", "171806", "1728011", "1728012", "1728013"};
    } else if (anexo == QLatin1String("F60")) {
        prefixes = {"132", "175801"};
    } else if (anexo == QLatin1String("OC")) {
        prefixes = {"21"};
    } else if (anexo == QLatin1String("D5")) {
        prefixes = {"1218",         "1219",        "1321001_0103", "1321001_0107", "1321001_0108",
                    "1321001_0109", "1321001_011", "1321004",      "171803",       "171812",
                    "171805",       "1728031",     "1738011",      "17181",        "17281",
                    "17381",        "174801",      "176801",       "1990031",      "1990991_01",
                    "1990991_02",   "1990991_03",  "2213001_01",   "2220001_01",   "241803",
                    "241804",       "2418051",     "2428031",      "2428051",      "24181",
                    "24281",        "24381",       "2448",         "2990001_01"};
    } else {
        // This default list serves every annex not named above, among them "E" and "S".
        prefixes = {"111",     "1118024", "1718012", "1718013", "1718014", "1718015",
                    "1718018", "171806",  "1728011", "1728012", "1728013"};
    }
    return likeAny(QStringLiteral("Z.CODRENUMERO"), prefixes);
}

QString AnexoSql::getFiltroGastosComAposentadorias()
{
    // Each listed classification is a prefix test, and the two entries with sub-elements also need
    // a matching C.SUBDESDOBRO. All tests are ORed, so one match is enough to include a
    // settlement.
    QStringList tests;
    for (const char *classification :
         {"3.1.90.01.01", "3.1.90.01.06", "3.1.90.01.99", "3.1.90.03",    "3.1.90.08.03",
          "3.1.90.08.07", "3.1.90.08.11", "3.1.90.08.13", "3.1.90.08.15", "3.1.90.08.18",
          "3.1.90.91.23", "3.1.90.91.36", "3.1.90.92.02", "3.1.90.92.06", "3.1.90.92.12",
          "3.1.90.92.24", "3.1.90.92.25", "3.1.90.94.03", "3.1.90.94.13", "3.1.91.13.10",
          "3.1.91.13.12", "3.1.91.92.06", "3.3.20.01",    "3.3.20.03"})
        tests << classificationLike(QLatin1String(classification));
    tests << withSubElement(QStringLiteral("3.1.90.05.00"), {"02", "03"})
          << withSubElement(QStringLiteral("3.1.91.13.03"), {"02", "03"});
    return anyOf(tests);
}

QString AnexoSql::getFiltroRemuneracaoVereadores()
{
    // Eight tests are ORed into one condition; five of them also restrict C.SUBDESDOBRO.
    return anyOf({withSubElement(QStringLiteral("3.1.30.13.40"), {"01"}),
                  withSubElement(QStringLiteral("3.1.40.13.40"), {"01"}),
                  classificationLike(QStringLiteral("3.1.90.11.74")),
                  classificationLike(QStringLiteral("3.1.90.11.75")),
                  withSubElement(QStringLiteral("3.1.90.13.02"), {"03", "04", "05"}),
                  classificationLike(QStringLiteral("3.1.90.16.04")),
                  withSubElement(QStringLiteral("3.1.90.16.99"), {"01", "03"}),
                  withSubElement(QStringLiteral("3.1.91.13.03"), {"04"})});
}

NamedStatement AnexoSql::getSQLReceita_Anexos(const AnexoPeriodo &periodo,
                                              const QString &anexo) const
{
    const QString share = revenueShare(anexo);
    // B.FONCODIGO becomes the seventh column, hence GROUP BY 1 to 7. PERC is the same sum scaled
    // by the annex share, in both SELECTs.
    const QString amounts = QStringLiteral("  B.FONCODIGO,  SUM(A.VAREC) AS TOTALREC,  "
                                           "SUM(A.VAREC * ")
                            + share + QStringLiteral(") AS PERC ");
    // Only "F60" limits both SELECTs to resource '0031'; the entity and analytic-line conditions
    // apply to both halves.
    const QString conditions
            = getFiltroEntidade(QStringLiteral("B"), periodo.entidade) + analyticBudgetLine
              + (anexo == QLatin1String("F60") ? QStringLiteral(" AND B.FONCODIGO = '0031' ")
                                               : QString());
    const QString filter = getFiltroReceita_Anexos(anexo);
    // The second SELECT keeps deduction lines starting with 9 but not with 999 or 95. It reports
    // them under '9' || W.CODRE, the deducted line's code with a 9 in front, so "1112011" gives
    // "91112011". UNION without ALL drops rows equal in every column, and ORDER BY 3 sorts by that
    // code.
    const QString sql
            = QStringLiteral("SELECT  1 AS GRUPO,  1 AS TIPO,  B.CODRE,  C.NOMRE,  Z.N2,  "
                             "X.NOMRE AS NOME2, ")
              + amounts + revenueJoins + secondLevelJoin + revenuePeriod + conditions + notDeduction
              + filter + QStringLiteral("GROUP BY 1,2,3,4,5,6,7 UNION ")
              + QStringLiteral("SELECT  1 AS GRUPO,  2 AS TIPO,  '9' || W.CODRE AS CODRE,  "
                               "C.NOMRE,  Z.N2,  X.NOMRE AS NOME2, ")
              + amounts + deductionJoins + secondLevelJoin + revenuePeriod + conditions
              + QStringLiteral("  AND ((B.CODRE LIKE '9%') AND (B.CODRE NOT LIKE '999%') AND "
                               "(B.CODRE NOT LIKE '95%')) ")
              + filter + QStringLiteral("GROUP BY 1,2,3,4,5,6,7 ORDER BY 3");
    return bound(sql, periodo);
}

NamedStatement AnexoSql::getSQLReceitaFonte_Anexos(const AnexoPeriodo &periodo,
                                                   const QString &anexo) const
{
    // For "E" only, entries on resource '0031' whose origin starts with 175801 are left out of
    // both SELECTs.
    const QString fundebReturnOutOfEducation
            = anexo == QLatin1String("E") ? QStringLiteral("  AND NOT ((B.FONCODIGO = '0031') AND "
                                                           "(Z.CODRENUMERO LIKE '175801%')) ")
                                          : QString();
    // The same resource and code filter closes both SELECTs: after notDeduction in the first, and
    // after the deduction-line test in the second.
    const QString resources = resourceIn(revenueResources(anexo)) + fundebReturnOutOfEducation
                              + getFiltroReceita_Anexos(anexo);
    const QString conditions
            = getFiltroEntidade(QStringLiteral("B"), periodo.entidade) + analyticBudgetLine;
    // Deduction rows take a fixed title by the first two digits of Z.N2 (11, 17 or 19), and the
    // second-level name otherwise. ORDER BY 5,2 puts each resource's revenue rows before its
    // deduction rows.
    const QString sql
            = QStringLiteral("SELECT  1 AS GRUPO,  1 AS TIPO,  Z.N2,  X.NOMRE AS NOME2,  "
                             "B.FONCODIGO,  SUM(A.VAREC) AS TOTALREC ")
              + revenueJoins + secondLevelJoin + revenuePeriod + conditions + notDeduction
              + resources + QStringLiteral("GROUP BY 1,2,3,4,5 UNION ")
              + QStringLiteral(
                      "SELECT  1 AS GRUPO,  2 AS TIPO,  Z.N2,  CASE "
                      "   WHEN (Z.N2 LIKE '11%') THEN '(R) Deduções da Receita Tributária' "
                      "   WHEN (Z.N2 LIKE '17%') THEN '(R) Deduções das Receitas de "
                      "Transferências Correntes' "
                      "   WHEN (Z.N2 LIKE '19%') THEN '(R) Deduções das Outras Receitas Correntes' "
                      "   ELSE X.NOMRE END AS NOME2,  B.FONCODIGO,  SUM(A.VAREC) AS TOTALREC ")
              + deductionJoins + secondLevelJoin + revenuePeriod + conditions
              + QStringLiteral("  AND ((B.CODRE LIKE '9%') AND (B.CODRE NOT LIKE '999%') AND "
                               "(B.CODRE NOT LIKE '95%')) ")
              + resources + QStringLiteral("GROUP BY 1,2,3,4,5 ORDER BY 5,2");
    return bound(sql, periodo);
}

NamedStatement AnexoSql::getSQLDespesa_Anexos(const AnexoPeriodo &periodo, const QString &anexo)
{
    const ExpenseChoice choice = expenseChoice(anexo);
    const QString sql
            = QStringLiteral("SELECT   1 AS GRUPO,   COALESCE(C.FRC, B.FONCODIGO) AS FONCODIGO,   "
                             "D.SUBFUNCAO ||' - '|| D.NOME AS SUBFUNCAO,   "
                             "SUM(A.VADEM) AS VALORLIQ ")
              + settledExpense
              + QStringLiteral("WHERE ((B.EXTRA = 'N') OR (B.BALCO LIKE '3211%')) ")
              + choice.characteristic + getFiltroEntidade(QStringLiteral("B"), periodo.entidade)
              + settlementPeriod + QStringLiteral("  AND COALESCE(C.FRC, B.FONCODIGO) IN (")
              + choice.resources
              + QStringLiteral(")   AND COALESCE(SUBSTRING(C.CFPRO_ANT FROM 1 FOR 2), B.FUNCAO) = ")
              + choice.function
              + QStringLiteral("   AND COALESCE(B.RPROC, 'N') = 'N' "
                               "  AND NOT ( "
                               "           ((COALESCE(C.CATEC_ANT, C.CATEC) = '3.1.91.13.99') AND "
                               "(C.SUBDESDOBRO LIKE '01%')) "
                               "           OR "
                               "           (COALESCE(C.CATEC_ANT, C.CATEC) LIKE '3.3.91.97%') "
                               "          ) "
                               "GROUP BY 1,2,3 ");
    return bound(sql, periodo);
}

// The two partial sums are joined with UNION ALL so that equal sums both count.
NamedStatement AnexoSql::getSQLDespesaLiqComRendimentos(const AnexoPeriodo &periodo,
                                                        const QString &anexo)
{
    // Sums entries on origins starting with 13 for the annex's resources, from revenue lines and
    // from deduction lines (codes starting with 9 but not 999). It then negates the total, so a
    // total of 1000 gives VALOR -1000.
    const QString entity = getFiltroEntidade(QStringLiteral("B"), periodo.entidade);
    const QString resources = resourceIn(revenueResources(anexo));
    const QString yields = QStringLiteral("  AND (Z.CODRENUMERO LIKE '13%') ");
    const QString sql
            = QStringLiteral("WITH RECURSIVE TAB AS (SELECT  SUM(A.VAREC) AS TOTALREC ")
              + revenueJoins + revenuePeriod + entity + analyticBudgetLine + notDeduction + yields
              + resources + QStringLiteral("UNION ALL SELECT  SUM(A.VAREC) AS TOTALREC ")
              + deductionJoins + revenuePeriod + entity
              + QStringLiteral("  AND ((B.CODRE LIKE '9%') AND (B.CODRE NOT LIKE '999%')) ")
              + resources + yields
              + QStringLiteral(") SELECT SUM(TOTALREC) * -1 AS VALOR FROM TAB");
    return bound(sql, periodo);
}

// Adds entries on resource '0031' with origins starting with 175801 to deduction entries on lines
// coded 95 whose deducted lines have one of the listed origins. Unlike the yields total, VALOR
// keeps its sign.
NamedStatement AnexoSql::getSQLRetornoFUNDEB(const AnexoPeriodo &periodo)
{
    const QString entity = getFiltroEntidade(QStringLiteral("B"), periodo.entidade);
    const QString fundeb = QStringLiteral("  AND B.FONCODIGO = '0031' ");
    const QString sql = QStringLiteral("WITH RECURSIVE TAB AS (SELECT  SUM(A.VAREC) AS TOTALREC ")
                        + revenueJoins + revenuePeriod + entity + analyticBudgetLine + notDeduction
                        + QStringLiteral("  AND (Z.CODRENUMERO LIKE '175801%') ") + fundeb
                        + QStringLiteral("UNION ALL SELECT  SUM(A.VAREC) AS TOTALREC ")
                        + deductionJoins + revenuePeriod + entity + analyticBudgetLine
                        + QStringLiteral("  AND B.CODRE LIKE '95%' ") + fundeb
                        + QStringLiteral("  AND ( (Z.CODRENUMERO LIKE '175801%') "
                                         "OR (Z.CODRENUMERO LIKE '1112011%') "
                                         "OR (Z.CODRENUMERO LIKE '171%') "
                                         "OR (Z.CODRENUMERO LIKE '172%') "
                                         "      )) SELECT SUM(TOTALREC) AS VALOR FROM TAB ");
    return bound(sql, periodo);
}

// Gives one negated total of settlements on resource '0040' and function '10' whose classification
// matches getFiltroGastosComAposentadorias, excluding characteristic '502'.
NamedStatement AnexoSql::getSQLGastosComAposentadorias(const AnexoPeriodo &periodo)
{
    const QString sql
            = QStringLiteral("SELECT   SUM(A.VADEM) * -1 AS VALORLIQ ") + settledExpense
              + QStringLiteral("WHERE COALESCE(C.CPECULIAR, '000') <> '502'   "
                               "AND ((B.EXTRA = 'N') OR (B.BALCO LIKE '3211%')) ")
              + getFiltroEntidade(QStringLiteral("B"), periodo.entidade) + settlementPeriod
              + QStringLiteral("  AND COALESCE(C.FRC, B.FONCODIGO) = '0040' "
                               "  AND COALESCE(SUBSTRING(C.CFPRO_ANT FROM 1 FOR 2), B.FUNCAO) = "
                               "'10' ")
              + getFiltroGastosComAposentadorias();
    return bound(sql, periodo);
}

// Takes the dates directly and never calls getFiltroEntidade, so there is no :EMPRESA placeholder.
// Four parts give revenue (TIPO 1) and deductions (TIPO 2) by first-level row X for origins 1 and
// 2. Two TIPO 3 parts give the annex-filtered lines and their deductions, negated.
NamedStatement AnexoSql::getSQLReceitaTotalMunicipio(QDate dtIni, QDate dtFim,
                                                     const QString &anexo) const
{
    const QString firstLevelJoin = QStringLiteral("INNER JOIN RECTAB X ON X.CODRE = Z.N1 ");
    const QString where = QStringLiteral("WHERE B.EXTRA = 'N'   AND C.TIPO = 'A'   AND A.DTLAN "
                                         "BETWEEN :DTINI AND :DTFIM ");
    const QString deduction = QStringLiteral("  AND ((B.CODRE LIKE '9%') AND (B.CODRE NOT LIKE "
                                             "'999%')) ");
    const QString revenueTitle = QStringLiteral("SELECT  1 AS GRUPO, 1 AS TIPO, 'RECEITAS "
                                                "CORRENTES E DE CAPITAL' AS TIPO_TITULO, "
                                                "X.CODRE, X.NOMRE, SUM(A.VAREC) AS TOTALREC ");
    const QString deductionTitle = QStringLiteral(
            "SELECT  1 AS GRUPO, 2 AS TIPO, '(-) DEDUÇÕES DAS RECEITAS CORRENTES E DE CAPITAL' "
            "AS TIPO_TITULO, '9' || X.CODRE AS CODRE, '(R) DEDUÇÕES DAS ' || X.NOMRE AS NOMRE, "
            "SUM(A.VAREC) AS TOTALREC ");
    const QString groupBy = QStringLiteral("GROUP BY 1,2,3,4,5 ");
    QStringList parts;
    // Origin "1" adds " AND (Z.CODRENUMERO LIKE '1%') ", so each origin gets its own grouped
    // SELECT.
    for (const char *origin : {"1", "2"})
        parts << revenueTitle + revenueJoins + firstLevelJoin + where
                         + QStringLiteral("  AND (Z.CODRENUMERO LIKE '") + QLatin1String(origin)
                         + QStringLiteral("%') ") + groupBy;
    for (const char *origin : {"1", "2"})
        parts << deductionTitle + deductionJoins + firstLevelJoin + where + deduction
                         + QStringLiteral("  AND (Z.CODRENUMERO LIKE '") + QLatin1String(origin)
                         + QStringLiteral("%') ") + groupBy;
    // Before 2019 the filter is empty, and the TIPO 3 parts cover every non-deduction line and
    // every deduction line not coded 999.
    const QString filter = getFiltroReceita_Anexos(anexo);
    parts << QStringLiteral("SELECT  1 AS GRUPO, 3 AS TIPO, 'DEDUÇÕES DA RECEITA' AS TIPO_TITULO, "
                            "B.CODRE, C.NOMRE, SUM(A.VAREC) * -1 AS TOTALREC ")
                     + revenueJoins + where + notDeduction + filter + groupBy;
    parts << QStringLiteral("SELECT  1 AS GRUPO, 3 AS TIPO, 'DEDUÇÕES DA RECEITA' AS TIPO_TITULO, "
                            "'9' || W.CODRE AS CODRE, C.NOMRE, SUM(A.VAREC) * -1 AS TOTALREC ")
                     + deductionJoins + where + deduction + filter + groupBy;
    // The parts are joined with UNION, so identical rows merge; ORDER BY 1,2,4 sorts by group,
    // type and then code.
    return bound(parts.join(QStringLiteral("UNION ")) + QStringLiteral("ORDER BY 1,2,4"),
                 {QString(), dtIni, dtFim});
}

NamedStatement AnexoSql::getSQLRemuneracaoVereadoes(const AnexoPeriodo &periodo,
                                                    const QString &tipo)
{
    // Tipo "R" takes extra-budget allocations whose BALCO starts with 3211 and whose RPROC is
    // unset or 'N'. Any other tipo takes ordinary allocations.
    const QString budget = tipo == QLatin1String("R")
                                   ? QStringLiteral(" ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%') "
                                                    "AND (COALESCE(B.RPROC, 'N') = 'N')) ")
                                   : QStringLiteral(" B.EXTRA = 'N' ");
    // D is a LEFT JOIN on classification and sub-element joined by a dot, so a settlement with no
    // named sub-element still counts, with null CATECSUB and NOME.
    const QString sql = QStringLiteral("SELECT   1 AS GRUPO,   D.CATECSUB,   D.NOME,   "
                                       "SUM(A.VADEM) AS TOTALLIQ FROM VIEWLIQ A "
                                       "INNER JOIN DESPES C ON C.PKEMP = A.PKEMP "
                                       "INNER JOIN DESDIS B ON B.FICHA = C.FICHA "
                                       "LEFT JOIN TABCATEC_SUB D ON D.CATECSUB = C.CATEC ||'.'|| "
                                       "C.SUBDESDOBRO WHERE ")
                        + budget + getFiltroEntidade(QStringLiteral("B"), periodo.entidade)
                        + settlementPeriod + getFiltroRemuneracaoVereadores()
                        + QStringLiteral("GROUP BY 1,2,3");
    return bound(sql, periodo);
}
