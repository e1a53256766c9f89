#include "ReceitaStatement.h"

#include "DeductionReference.h"
#include "RevenueCodeLevels.h"
#include "RevenueMonth.h"

#include "pad/PadRun.h"

#include <QDate>
#include <QStringList>

namespace {

QString amount(const QString &expression)
{
    return QStringLiteral("CAST(") + expression + QStringLiteral(" AS NUMERIC(18,2))");
}

// The rows a procedure returns for each month of the year, the month's number (MES_ANO) in front
// and the month's forecast and alteration columns under one name each.
QString monthsOf(const char *procedure, const char *columns)
{
    QStringList months;
    for (int month = 1; month <= RevenueMonth::months; ++month) {
        months << QStringLiteral("SELECT %1 AS MES_ANO, %2, R.PREV_INICIAL_%3 AS PREV_INICIAL, "
                                 "R.PREV_ALT_%3 AS PREV_ALT FROM %4(:INI_%3, :FIM_%3) R")
                          .arg(month)
                          .arg(QLatin1String(columns), RevenueMonth::suffix(month),
                               QLatin1String(procedure));
    }
    return months.join(QStringLiteral(" UNION ALL "));
}

// A month's amounts of a key: EXISTE is counted for revenue rows only; a month without forecast
// or without alteration reads as zero, so that one null does not cancel the other.
QString monthAmounts(bool revenue)
{
    return (revenue ? amount(QStringLiteral("SUM(R.MES_SEM_ANU)")) : amount(QStringLiteral("0")))
           + QStringLiteral(" AS EXISTE, ")
           + amount(QStringLiteral("CASE WHEN SUM(R.ORCADA_INICIAL) <> 0 THEN 1 ELSE 0 END"))
           + QStringLiteral(" AS ORCADA, ") + amount(QStringLiteral("SUM(R.REALIZADO)"))
           + QStringLiteral(" AS REALIZADA, ")
           + amount(QStringLiteral("COALESCE(SUM(R.PREV_INICIAL), 0) + "
                                   "COALESCE(SUM(R.PREV_ALT), 0)"))
           + QStringLiteral(" AS PREVISAO");
}

// A key's amount columns of the year, each the sum of its month's or its bimester's rows.
QString yearColumns()
{
    QStringList columns;
    const auto month = [&columns](const char *stem, const char *value) {
        for (int m = 1; m <= RevenueMonth::months; ++m) {
            columns << QStringLiteral("SUM(CASE WHEN MES_ANO = %1 THEN %2 END) AS %3%4")
                               .arg(m)
                               .arg(QLatin1String(value), QLatin1String(stem),
                                    RevenueMonth::suffix(m));
        }
    };
    const auto bimester = [&columns](const char *stem, const char *value) {
        for (int b = 1; b <= RevenueMonth::bimesters; ++b) {
            columns << QStringLiteral(
                               "SUM(CASE WHEN MES_ANO BETWEEN %1 AND %2 THEN %3 END) AS %4%5")
                               .arg(2 * b - 1)
                               .arg(2 * b)
                               .arg(QLatin1String(value), QLatin1String(stem))
                               .arg(b);
        }
    };
    month("EXISTE_", "EXISTE");
    bimester("ORCADA_BIM_", "ORCADA");
    month("REALIZADA_", "REALIZADA");
    bimester("PREV_BIM_", "PREVISAO");
    return columns.join(QStringLiteral(", "));
}

// Unit and resource of an analytic row: those of its revenue line.
const QString unitAndResource = QStringLiteral(
        "CASE WHEN A.TIPO = 'A' THEN COALESCE(B.TIPO_TCE, '0000') ELSE '0000' END AS UNIORCAM, "
        "CASE WHEN A.TIPO = 'A' THEN COALESCE(B.FONCODIGO, '0000') ELSE '0000' END "
        "AS RECURSO_VINCULADO, ");

const QString rootKey = QStringLiteral("'90000.00.0.0.00.00.00.00', '(R) DEDUCOES DA RECEITA', "
                                       "'S', 1, '000', '0000', '0000'");

const QString keyAndMonthGrouping = QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8");

} // namespace

ReceitaStatement::ReceitaStatement(const PadRun &run)
    : m_run(run)
{ }

NamedStatement ReceitaStatement::year() const
{
    NamedStatement statement;
    const int year = m_run.year.toInt();
    const QString format = QStringLiteral("dd.MM.yyyy");
    for (int month = 1; month <= RevenueMonth::months; ++month) {
        const QDate first(year, month, 1);
        const QString suffix = RevenueMonth::suffix(month);
        statement.setParam(QStringLiteral("INI_") + suffix, first.toString(format));
        statement.setParam(QStringLiteral("FIM_") + suffix,
                           first.addDays(first.daysInMonth() - 1).toString(format));
    }
    statement.sql
            = QStringLiteral("WITH RECEITAS AS (")
              + monthsOf("RECEITA_NIVEL",
                         "R.FICHA, R.N11, R.MES AS REALIZADO, R.MES_SEM_ANU, R.ORCADA_INICIAL")
              + QStringLiteral("), DEDUCOES AS (")
              + monthsOf("RECEITA_NIVEL_DEDUCOES_TCE",
                         "R.FICHA, R.N1, R.N11, R.CODRE_REF, R.MES AS REALIZADO, "
                         "R.ORCADA_INICIAL")
              + QStringLiteral("), TABELA AS (") + revenueSelect() + QStringLiteral(" UNION ALL ")
              + rootSelect() + QStringLiteral(" UNION ALL ") + deductionSelect()
              + QStringLiteral(") SELECT CODRE, NOMRE, TIPO, NIVEL, CODRE_REF, UNIORCAM, "
                               "RECURSO_VINCULADO, ")
              + yearColumns()
              + QStringLiteral(", MAX(CASE WHEN MES_ANO <= %1 THEN 1 ELSE 0 END) AS "
                               "PRIMEIRO_SEMESTRE FROM TABELA GROUP BY 1, 2, 3, 4, 5, 6, 7 "
                               "ORDER BY PRIMEIRO_SEMESTRE DESC, 1, 2, 3, 4, 5, 6, 7")
                        .arg(RevenueMonth::months / 2);
    return statement;
}

// Each month's revenue lines of usable codes at their own code and every level above it,
// deduction codes ("9") apart.
QString ReceitaStatement::revenueSelect() const
{
    return QStringLiteral("SELECT A.CODRE, A.NOMRE, A.TIPO, A.NIVEL, '000' AS CODRE_REF, ")
           + unitAndResource + QStringLiteral("R.MES_ANO, ") + monthAmounts(true)
           + QStringLiteral(" FROM RECEITAS R INNER JOIN RECTAB A ON ")
           + RevenueCodeLevels::countsFor(QStringLiteral("R.N11"), QStringLiteral("A"))
           + QStringLiteral(" INNER JOIN RECDIS B ON B.FICHA = R.FICHA ") + entityJoin()
           + QStringLiteral("WHERE NOT (A.CODRE LIKE '9%') AND ")
           + RevenueCodeLevels::isUsable(QStringLiteral("R.N11")) + entityFilter()
           + keyAndMonthGrouping;
}

// The root of the deductions: each month's sums, and a row without amounts in the first month
// so that the root is there, among the keys of the first half, also without deductions.
QString ReceitaStatement::rootSelect() const
{
    return QStringLiteral("SELECT ") + rootKey + QStringLiteral(", R.MES_ANO, ")
           + monthAmounts(false)
           + QStringLiteral(" FROM DEDUCOES R INNER JOIN RECDIS B ON B.FICHA = R.FICHA ")
           + entityJoin() + QStringLiteral("WHERE R.N1 IS NOT NULL") + entityFilter()
           + QStringLiteral(" GROUP BY R.MES_ANO UNION ALL SELECT ") + rootKey
           + QStringLiteral(", 1, ") + amount(QStringLiteral("0")) + QStringLiteral(", ")
           + amount(QStringLiteral("0")) + QStringLiteral(", ") + amount(QStringLiteral("0"))
           + QStringLiteral(", ") + amount(QStringLiteral("0"))
           + QStringLiteral(" FROM RDB$DATABASE");
}

// The deduction's code (after its leading "9") meets its own analytic row and the synthetic rows
// of each level above it.
QString ReceitaStatement::deductionSelect() const
{
    return QStringLiteral("SELECT '9' || A.CODRE, A.NOMRE, A.TIPO, "
                          "CAST(COALESCE(A.NIVEL, 0) + 1 AS INTEGER), ")
           + DeductionReference::sqlCase(QStringLiteral("A.TIPO"), QStringLiteral("R.CODRE_REF"))
           + QStringLiteral(", ") + unitAndResource + QStringLiteral("R.MES_ANO, ")
           + monthAmounts(false) + QStringLiteral(" FROM DEDUCOES R INNER JOIN RECTAB A ON ")
           + RevenueCodeLevels::countsFor(QStringLiteral("R.N11"), QStringLiteral("A"), 2)
           + QStringLiteral(" INNER JOIN RECDIS B ON B.FICHA = R.FICHA ") + entityJoin()
           + QStringLiteral("WHERE R.N1 IS NOT NULL") + entityFilter() + keyAndMonthGrouping;
}

QString ReceitaStatement::entityJoin() const
{
    return m_run.entity.joinAs(QStringLiteral("B"));
}

QString ReceitaStatement::entityFilter() const
{
    return m_run.entity.filterAs(QStringLiteral("B"));
}
