/*
 * Builds the named statement that lists, for one month, the RCL collections of each budget line
 * with its name. The helpers turn code patterns into LIKE clauses on a given table alias. rclCodes
 * joins them into one OR filter, so the filter can be written over the collected line and again
 * over the line a deduction record points to. collections wraps such a filter in a grouped select,
 * and retornaRclFiltro joins two of these with UNION ALL and binds the month.
 */
#include "reports/TDmMontaAnexo3.h"

#include <QStringList>

namespace {

QString like(const QString &alias, const QString &pattern)
{
    // For alias RR and pattern 11% this gives "(RR.CODRE LIKE '11%')". Both arguments are
    // substituted in one pass, so the % in the pattern is not taken as a placeholder.
    return QStringLiteral("(%1.CODRE LIKE '%2')").arg(alias, pattern);
}

QString notLike(const QString &alias, const QString &pattern)
{
    return QStringLiteral("(%1.CODRE NOT LIKE '%2')").arg(alias, pattern);
}

QString anyOf(const QString &alias, const QStringList &patterns)
{
    QStringList terms;
    for (const QString &pattern : patterns)
        terms << like(alias, pattern);
    // The terms are OR-joined inside one pair of parentheses; an empty list would give "()", and
    // every call here passes at least one pattern.
    return QStringLiteral("(") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

// A pattern group less its exceptions.
QString except(const QString &alias, const QStringList &patterns, const QStringList &exceptions)
{
    // The group of alternatives is ANDed with one NOT LIKE term per exception.
    QStringList terms {anyOf(alias, patterns)};
    for (const QString &exception : exceptions)
        terms << notLike(alias, exception);
    return QStringLiteral("(") + terms.join(QStringLiteral(" AND ")) + QStringLiteral(")");
}

const QStringList taxShares {QStringLiteral("1118.01.1%"), QStringLiteral("1118.02.3%"),
                             QStringLiteral("1118.02.4%")};

const QStringList transfers {QStringLiteral("1718.01.2.1%"), QStringLiteral("1718.01.3.1%"),
                             QStringLiteral("1718.01.4.1%"), QStringLiteral("1728.01.1.1%"),
                             QStringLiteral("1728.01.2.1%"), QStringLiteral("1718.01.5.1%"),
                             QStringLiteral("1718.06.1.1%"), QStringLiteral("1728.01.3.1%"),
                             QStringLiteral("1758.01.1.1%"), QStringLiteral("1718.09.1.1%")};

// The revenue codes that make up the RCL, written over the budget line of that alias.
QString rclCodes(const QString &alias)
{
    // A code belongs to the RCL when it matches any group. The 1218.01/1218.02 group also requires
    // T.TIPO = 8, so the query must join TABEMPRESA as T, which collections does.
    const QStringList groups {
            anyOf(alias,
                  taxShares
                          + QStringList {QStringLiteral("1118.01.4%"), QStringLiteral("1113.03.1%"),
                                         QStringLiteral("1113.03.4%"), QStringLiteral("12%")}),
            except(alias, {QStringLiteral("11%")}, taxShares),
            except(alias, {QStringLiteral("1321%"), QStringLiteral("1329%")},
                   {QStringLiteral("1321.00.6.1%")}),
            except(alias, {QStringLiteral("13%")},
                   {QStringLiteral("1321.00.1.1%"), QStringLiteral("1321.00.2.1%"),
                    QStringLiteral("1321.00.3.1%")}),
            anyOf(alias, {QStringLiteral("14%"), QStringLiteral("15%"), QStringLiteral("16%")}),
            anyOf(alias, transfers),
            except(alias, {QStringLiteral("17%")}, transfers),
            anyOf(alias, {QStringLiteral("19%"), QStringLiteral("2___.__._.2%"),
                          QStringLiteral("2___.__._.4%"), QStringLiteral("2___.__._.5%"),
                          QStringLiteral("2___.__._.6%"), QStringLiteral("2___.__._.7%"),
                          QStringLiteral("2___.__._.8%")}),
            QStringLiteral("(")
                    + anyOf(alias, {QStringLiteral("1218.01%"), QStringLiteral("1218.02%")})
                    + QStringLiteral(" AND (T.TIPO = 8))"),
            anyOf(alias,
                  {QStringLiteral("1990.03%"), QStringLiteral("95%"), QStringLiteral("97%")})};
    // The trailing space lets the caller append further AND clauses directly.
    return QStringLiteral("(") + groups.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

// The month's collections of budget lines RR, grouped by line and name.
QString collections(const QString &deductedJoin, const QString &condition)
{
    // deductedJoin comes before the RT join so the condition can use its alias. The condition must
    // end in a space, as rclCodes output does. :MES is cast to an integer and compared with the
    // month of R.DTLAN.
    return QStringLiteral("SELECT RR.FICHA, RT.NOMRE, SUM(R.VAREC) AS REALIZADA FROM RECEIT R "
                          "INNER JOIN RECDIS RR ON RR.FICHA = R.FICHA ")
           + deductedJoin
           + QStringLiteral("INNER JOIN RECTAB RT ON RR.CODRE = RT.CODRE "
                            "INNER JOIN TABEMPRESA T ON T.EMPRESA = RR.EMPRESA "
                            "WHERE RR.EXTRA = 'N' AND ")
           + condition
           + QStringLiteral("AND EXTRACT(MONTH FROM R.DTLAN) = CAST(:MES AS INTEGER) "
                            "GROUP BY 1, 2 ");
}

} // namespace

// The FUNDEB deductions (95, 97) are RCL lines of their own and listed by the first select;
// the second leaves them out so that a deduction record is counted once.
NamedStatement TDmMontaAnexo3::retornaRclFiltro(const QString &mes)
{
    NamedStatement statement;
    // The second select takes records whose FICHADEDUZ points to an RCL line X, grouped under the
    // line RR that booked them; the outer select then adds both branches per line and name.
    statement.sql = QStringLiteral("WITH RECURSIVE RECEITA AS( ")
                    + collections(QString(), rclCodes(QStringLiteral("RR")))
                    + QStringLiteral("UNION ALL ")
                    + collections(QStringLiteral("INNER JOIN RECDIS X ON X.FICHA = R.FICHADEDUZ "),
                                  rclCodes(QStringLiteral("X"))
                                          + QStringLiteral("AND (RR.CODRE NOT LIKE '95%') "
                                                           "AND (RR.CODRE NOT LIKE '97%') "))
                    + QStringLiteral(") SELECT FICHA, NOMRE, SUM(REALIZADA) FROM RECEITA "
                                     "GROUP BY 1, 2");
    // The month is trimmed before binding, so " 3" is bound as "3" for the integer cast.
    statement.setParam(QStringLiteral("MES"), Value(mes.trimmed()));
    return statement;
}
