/*
 * Builds, as SQL text, one recursive CTE PREVISAO_RECEITA whose branches are joined by UNION ALL
 * and then grouped by MES. collections and deductions each yield per-month sums of RECEIT.VAREC
 * with a zero third column named by the caller, so the union's columns line up. comPrevisao adds
 * forecast's branch, which closes the CTE, and sums both columns. semPrevisao closes the CTE right
 * after the deductions and sums VALOR only. The fragments vJoinEmpresa, vFiltroReceita and
 * vFiltroDeducao are pasted in as given, so they must be SQL that fits after the FROM and WHERE
 * texts around them.
 */
#include "Anexo3Template.h"

namespace {

// The forecast's subquery joins RECDIS as X, so fragments written for Y are rewritten by replacing
// every "Y." in the text with "X.".
QString overX(QString text)
{
    return text.replace(QStringLiteral("Y."), QStringLiteral("X."));
}

QString monthBound(const QString &filtroAno, const QString &mesReferencia)
{
    // filtroAno is the comparison operator itself; for example, "<=" and "03" give "AND
    // EXTRACT(MONTH FROM Z.DTLAN) <= '03' ".
    return QStringLiteral("AND EXTRACT(MONTH FROM Z.DTLAN) ") + filtroAno + QStringLiteral(" '")
           + mesReferencia + QStringLiteral("' ");
}

// The collections of the row's revenue lines by month.
QString collections(const Anexo3Condition &condition, const QString &filtroAno,
                    const QString &mesReferencia, const QString &thirdColumn)
{
    // MES is zero-padded by taking the right two characters of '00' followed by the month: month 3
    // gives '003' and then '03', and month 11 gives '0011' and then '11'.
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT "
                          "right('00'||EXTRACT(MONTH FROM Z.DTLAN),2) AS MES, SUM(Z.VAREC) AS "
                          "VALOR, 0 AS ")
           + thirdColumn
           + QStringLiteral(" FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA ")
           + condition.vJoinEmpresa + QStringLiteral("WHERE Y.EXTRA = 'N' ")
           + condition.vFiltroReceita + u' ' + monthBound(filtroAno, mesReferencia)
           + QStringLiteral("GROUP BY 1 UNION ALL ");
}

// The deduction records, linked through FICHADEDUZ to the revenue line they deduct.
QString deductions(const Anexo3Condition &condition, const QString &filtroAno,
                   const QString &mesReferencia, const QString &thirdColumn)
{
    // The branch is joined to the collections by the UNION ALL that collections ends with; its own
    // end carries no UNION, which the callers add or replace with the closing parenthesis.
    return QStringLiteral("SELECT right('00'||EXTRACT(MONTH FROM Z.DTLAN),2) AS MES, "
                          "SUM(Z.VAREC) as VALOR, 0 AS ")
           + thirdColumn
           + QStringLiteral(" FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                            "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ ")
           + condition.vJoinEmpresa + QStringLiteral("WHERE Y.EXTRA = 'N' ")
           + condition.vFiltroDeducao + monthBound(filtroAno, mesReferencia)
           + QStringLiteral(" GROUP BY 1 ");
}

// Per revenue line its initial forecast and its forecast alterations up to the month bound,
// whatever the month comparison of the collections.
QString forecast(const Anexo3Condition &condition, const QString &mesReferencia)
{
    // The forecast branch has MES '' and VALOR 0, so after the final grouping it forms its own
    // row. Per RECDIS FICHA it adds TOTOR to the correlated sum of RECALP values up to
    // mesReferencia, always compared with "<=", and COALESCE turns a missing sum into 0. The
    // closing parenthesis ends the CTE.
    return QStringLiteral("SELECT '' AS MES, 0 AS VALOR, COALESCE(SUM(Y.TOTOR) + "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA ")
           + overX(condition.vJoinEmpresa) + QStringLiteral("WHERE X.EXTRA = 'N' ")
           + overX(condition.vFiltroReceita)
           + QStringLiteral("AND EXTRACT(MONTH FROM Z.DTLAN) <= '") + mesReferencia
           + QStringLiteral("' AND Y.FICHA = Z.FICHA), 0), 0) as VALOR_DOTACAO FROM RECDIS Y ")
           + condition.vJoinEmpresa + QStringLiteral("WHERE Y.EXTRA = 'N'  ")
           + condition.vFiltroReceita + QStringLiteral(" GROUP BY Y.FICHA ) ");
}

} // namespace

namespace Anexo3Template {

QString comPrevisao(const Anexo3Condition &condition, const QString &filtroAno,
                    const QString &mesReferencia)
{
    // The forecast branch names its column VALOR_DOTACAO, so the collections and deductions
    // branches use the same name for their zero column.
    const QString column = QStringLiteral("VALOR_DOTACAO");
    return collections(condition, filtroAno, mesReferencia, column)
           + deductions(condition, filtroAno, mesReferencia, column) + QStringLiteral("UNION ALL ")
           + forecast(condition, mesReferencia)
           + QStringLiteral("SELECT MES, SUM(VALOR) AS VALOR , SUM(VALOR_DOTACAO) AS VALOR_DOTACAO "
                            "FROM PREVISAO_RECEITA GROUP BY 1 ");
}

QString semPrevisao(const Anexo3Condition &condition, const QString &filtroAno,
                    const QString &mesReferencia)
{
    // The third column is 0 in both branches and is not selected by the final query; only its name
    // has to match across the union.
    const QString column = QStringLiteral("VALOR_DESCONTO");
    return collections(condition, filtroAno, mesReferencia, column)
           + deductions(condition, filtroAno, mesReferencia, column)
           + QStringLiteral(
                   " ) SELECT MES, sum(VALOR ) AS VALOR FROM PREVISAO_RECEITA GROUP BY 1 ");
}

} // namespace Anexo3Template
