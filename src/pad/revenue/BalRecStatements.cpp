#include "BalRecStatements.h"

#include "DeductionReference.h"
#include "RevenueCodeLevels.h"
#include "RevenueMonth.h"

#include "pad/PadRun.h"

#include <QStringList>

namespace {

const QString dateFormat = QStringLiteral("dd.MM.yyyy");

constexpr int amountCount = 4;
const char *const amountNames[amountCount] = {"ORCADA", "REALIZADA", "ATUALIZADA", "EXISTE"};

// What one kind of row adds to a line's sums: the alias of its code, of the line that gives
// unit and resource and of the entity; its amounts in the order of amountNames. A row whose
// amount is null adds nothing; NullRevenueAmounts reports it.
struct LineSource
{
    const char *code;
    const char *line;
    const char *entity;
    const char *amounts[amountCount];
    // The tables up to the one of the entity, then the other tables and the conditions.
    const char *from;
    const char *rest;
};

const LineSource lineSources[] = {
        {"X",
         "D",
         "X",
         {"X.TOTOR", "0", "X.TOTOR", "0"},
         "FROM RECORC X",
         "LEFT JOIN RECDIS D ON D.FICHA = X.FICHA WHERE X.CODRE IS NOT NULL AND X.TOTOR IS NOT "
         "NULL"},
        // EXISTE counts the non-zero collections. The run's lines lead ("+ 0" on their key):
        // their collections and alterations are read through the line index.
        {"Y",
         "Y",
         "Y",
         {"0", "X.VAREC", "0", "CASE WHEN X.VAREC <> 0.00 THEN 1 ELSE 0 END"},
         "FROM RECEIT X INNER JOIN RECDIS Y ON X.FICHA = Y.FICHA + 0",
         "WHERE X.DTREC <= :DTFIM AND X.VAREC IS NOT NULL"},
        // EXISTE counts every alteration of the year.
        {"Z",
         "Z",
         "Z",
         {"0", "0", "CASE WHEN Y.DTLAN <= :DTFIM THEN Y.VALOR ELSE 0 END", "Y.VALOR"},
         "FROM RECALP Y INNER JOIN RECDIS Z ON Y.FICHA = Z.FICHA + 0",
         "WHERE Z.CODRE IS NOT NULL AND Y.VALOR IS NOT NULL"},
        {"X",
         "D",
         "Y",
         {"0", "0", "0", "X.TOTAL"},
         "FROM PREREC X INNER JOIN RECORC Y ON Y.FICHA = X.FICHARECORC",
         "LEFT JOIN RECDIS D ON D.FICHA = Y.FICHA WHERE X.CODRE IS NOT NULL AND X.TOTAL IS NOT "
         "NULL"},
};

} // namespace

BalRecStatements::BalRecStatements(const PadRun &run)
    : m_run(run)
{ }

NamedStatement BalRecStatements::validCodes() const
{
    return {QStringLiteral("SELECT FIRST 1 A.CODRE FROM RECTAB A WHERE A.VALIDO = 'S'"), {}};
}

// The entity's lines summed per code, unit and resource meet the chart row of their own code and
// of each level above it; only the lines of a usable code count.
NamedStatement BalRecStatements::levels() const
{
    const QString sql
            = QStringLiteral(
                      "SELECT A.CODRE, A.NOMRE, A.TIPO, A.NIVEL, '000' AS CODRE_REF, "
                      "CASE WHEN A.TIPO = 'A' THEN L.UNIORCAM ELSE '0000' END AS UNIORCAM, "
                      "CASE WHEN A.TIPO = 'A' THEN L.RECURSO_VINCULADO ELSE '0000' END "
                      "AS RECURSO_VINCULADO, "
                      "CAST(SUM(L.ORCADA) AS NUMERIC(18,2)) AS ORCADA, "
                      "CAST(SUM(L.REALIZADA) AS NUMERIC(18,2)) AS REALIZADA, "
                      "CAST(SUM(L.ATUALIZADA) AS NUMERIC(18,2)) AS ATUALIZADA, "
                      "CAST(SUM(L.EXISTE) AS NUMERIC(18,2)) AS EXISTE FROM RECTAB A INNER JOIN (")
              + lineSums() + QStringLiteral(") L ON ")
              + RevenueCodeLevels::countsFor(QStringLiteral("L.CODRE"), QStringLiteral("A"))
              + QStringLiteral(" WHERE NOT (A.CODRE LIKE '9%') AND ")
              + RevenueCodeLevels::isUsable(QStringLiteral("L.CODRE"))
              + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 2, 6, 7");
    return {sql, {{QStringLiteral("DTFIM"), Value(m_run.end)}}};
}

// Per code, unit and resource of the entity's lines: the initial forecasts (by the forecast's
// entity), the collections up to the end, the alterations and the scheduled forecasts. A
// forecast takes the unit and resource of the line of its FICHA.
QString BalRecStatements::lineSums() const
{
    QStringList branches;
    for (const LineSource &source : lineSources) {
        QStringList amounts;
        for (int i = 0; i < amountCount; ++i) {
            amounts << QStringLiteral("CAST(%1 AS NUMERIC(18,2)) AS %2")
                               .arg(QLatin1String(source.amounts[i]),
                                    QLatin1String(amountNames[i]));
        }
        branches << QStringLiteral("SELECT %1.CODRE, ").arg(QLatin1String(source.code))
                            + lineKey(QLatin1String(source.line))
                            + amounts.join(QStringLiteral(", ")) + u' ' + QLatin1String(source.from)
                            + m_run.entity.joinAs(QLatin1String(source.entity)) + u' '
                            + QLatin1String(source.rest)
                            + m_run.entity.filterAs(QLatin1String(source.entity));
    }
    return QStringLiteral(
                   "SELECT M.CODRE, M.UNIORCAM, M.RECURSO_VINCULADO, SUM(M.ORCADA) AS ORCADA, "
                   "SUM(M.REALIZADA) AS REALIZADA, SUM(M.ATUALIZADA) AS ATUALIZADA, "
                   "SUM(M.EXISTE) AS EXISTE FROM (")
           + branches.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") M GROUP BY 1, 2, 3");
}

// The unit and the resource of the line of the alias; "0000" for none.
QString BalRecStatements::lineKey(const QString &alias) const
{
    return QStringLiteral("COALESCE(%1.TIPO_TCE, '0000') AS UNIORCAM, COALESCE(").arg(alias)
           + resourceOf(alias) + QStringLiteral(", '0000') AS RECURSO_VINCULADO, ");
}

// "V": the third character of the resource group and the resource code; otherwise the source.
QString BalRecStatements::resourceOf(const QString &alias) const
{
    const QString resource
            = m_run.parameters.vSIAPC == u"V"
                      ? QStringLiteral("SUBSTRING(%1.VINGRUPO FROM 3 FOR 1) || %1.VINCODIGO")
                      : QStringLiteral("%1.FONCODIGO");
    return resource.arg(alias);
}

QStringList BalRecStatements::resourceColumns() const
{
    if (m_run.parameters.vSIAPC == u"V")
        return {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")};
    return {QStringLiteral("FONCODIGO")};
}

// Identical rows, as the last level and the level of an analytic code below it give, merge.
NamedStatement BalRecStatements::deductions() const
{
    QStringList selects;
    selects << QStringLiteral("SELECT '90000.00.0.0.00.00.00.00' AS CODRE, "
                              "'(R) DEDUCOES DA RECEITA' AS NOMRE, 'S' AS TIPO, 1 AS NIVEL, "
                              "'000' AS CODRE_REF, '0000' AS UNIORCAM, "
                              "'0000' AS RECURSO_VINCULADO, ")
                       + deductionAmounts() + deductionSource(QString());
    for (int level = 1; level <= RevenueCodeLevels::count; ++level)
        selects << deductionLevel(level);
    const QString sql = selects.join(QStringLiteral(" UNION "))
                        + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7");
    const QString firstDay = QStringLiteral("01.01.") + m_run.year;
    return {sql,
            {{QStringLiteral("DTINI"), Value(firstDay)},
             {QStringLiteral("DTFIM"), Value(m_run.end.toString(dateFormat))}}};
}

// The deduction's code of the level and its chart row, one level below the root.
QString BalRecStatements::deductionLevel(int level) const
{
    const QString n = QString::number(level);
    return QStringLiteral("SELECT A.N%1, A.NOME%1, RECTAB.TIPO, "
                          "CAST(COALESCE(RECTAB.NIVEL, 0) + 1 AS INTEGER), ")
                   .arg(n)
           + DeductionReference::sqlCase(QStringLiteral("RECTAB.TIPO"),
                                         QStringLiteral("A.CODRE_REF"))
           + QStringLiteral(", CASE WHEN RECTAB.TIPO = 'A' THEN COALESCE(RECDIS.TIPO_TCE, '0000') "
                            "ELSE '0000' END, CASE WHEN RECTAB.TIPO = 'A' THEN COALESCE(")
           + resourceOf(QStringLiteral("RECDIS")) + QStringLiteral(", '0000') ELSE '0000' END, ")
           + deductionAmounts()
           + deductionSource(QStringLiteral(" INNER JOIN RECTAB ON '9' || RECTAB.CODRE = A.N") + n);
}

QString BalRecStatements::deductionSource(const QString &join) const
{
    return QStringLiteral(" FROM RECEITA_NIVEL_DEDUCOES_TCE(:DTINI, :DTFIM) A "
                          "INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA")
           + m_run.entity.joinAs(QStringLiteral("RECDIS")) + join
           + QStringLiteral(" WHERE A.N1 IS NOT NULL")
           + m_run.entity.filterAs(QStringLiteral("RECDIS"))
           + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7");
}

QString BalRecStatements::deductionAmounts() const
{
    return QStringLiteral("CAST(COALESCE(SUM(A.ORCADA_INICIAL), 0) AS NUMERIC(18,2)) AS ORCADA, "
                          "CAST(COALESCE(SUM(A.MES), 0) AS NUMERIC(18,2)) AS REALIZADA, "
                          "CAST(COALESCE(SUM(A.ORCADA_ATUAL), 0) AS NUMERIC(18,2)) AS ATUALIZADA, ")
           + existsExpression() + QStringLiteral(" AS EXISTE");
}

// The absolute forecasts and alterations of the months up to the reference month.
QString BalRecStatements::existsExpression() const
{
    QStringList terms;
    for (int m = 1; m <= m_run.referenceMonth; ++m) {
        const QString suffix = RevenueMonth::suffix(m);
        terms << QStringLiteral("ABS(COALESCE(A.PREV_INICIAL_%1, 0)) + "
                                "ABS(COALESCE(A.PREV_ALT_%1, 0))")
                         .arg(suffix);
    }
    if (terms.isEmpty())
        terms << QStringLiteral("0");
    return QStringLiteral("CAST(SUM(") + terms.join(QStringLiteral(" + "))
           + QStringLiteral(") AS NUMERIC(18,2))");
}
