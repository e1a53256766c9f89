#include "ReceitaStatement.h"

#include "DeductionReference.h"
#include "RevenueCodeLevels.h"
#include "RevenueMonth.h"

#include "pad/PadRun.h"

#include <QDate>
#include <QStringList>

#include <iterator>

namespace {

enum class Part { Revenue, DeductionRoot, DeductionTree };

QString amount(const QString &expression)
{
    return QStringLiteral("CAST(") + expression + QStringLiteral(" AS NUMERIC(18,2))");
}

// The amount columns in their order: twelve monthly or six bimonthly columns per stem.
struct Stem
{
    const char *name;
    int count;
};
const Stem stems[] = {{"EXISTE_", RevenueMonth::months},
                      {"ORCADA_BIM_", RevenueMonth::bimesters},
                      {"REALIZADA_", RevenueMonth::months},
                      {"PREV_BIM_", RevenueMonth::bimesters}};

QString columnName(const Stem &stem, int index)
{
    return QLatin1String(stem.name)
           + (stem.count == RevenueMonth::months ? RevenueMonth::suffix(index)
                                                 : QString::number(index));
}

// One select's amount columns for its month: the month's and its bimester's columns get the
// select's values, every other column is zero. EXISTE is counted for revenue rows only. A month
// without forecast or without alteration reads as zero, so that one null does not cancel the
// other.
QString amountColumns(int month, Part part)
{
    const int bimester = RevenueMonth::bimesterOf(month);
    const QString suffix = RevenueMonth::suffix(month);
    const QString values[] = {
            QStringLiteral("SUM(R.MES_SEM_ANU)"),
            QStringLiteral("CASE WHEN SUM(R.ORCADA_INICIAL) <> 0 THEN 1 ELSE 0 END"),
            QStringLiteral("SUM(R.MES)"),
            QStringLiteral("COALESCE(SUM(R.PREV_INICIAL_%1), 0) + COALESCE(SUM(R.PREV_ALT_%1), 0)")
                    .arg(suffix)};
    const int filled[] = {part == Part::Revenue ? month : 0, bimester, month, bimester};
    QStringList columns;
    for (int s = 0; s < int(std::size(stems)); ++s) {
        for (int i = 1; i <= stems[s].count; ++i) {
            columns << amount(i == filled[s] ? values[s] : QStringLiteral("0"))
                               + QStringLiteral(" AS ") + columnName(stems[s], i);
        }
    }
    columns << QString::number(month <= RevenueMonth::months / 2 ? 1 : 0)
                       + QStringLiteral(" AS PRIMEIRO_SEMESTRE");
    return columns.join(QStringLiteral(", "));
}

// The amount columns of a key, summed over the year.
QString yearColumns()
{
    QStringList columns;
    for (const Stem &stem : stems) {
        for (int i = 1; i <= stem.count; ++i)
            columns << QStringLiteral("SUM(%1) AS %1").arg(columnName(stem, i));
    }
    return columns.join(QStringLiteral(", "));
}

// The procedure called for the month, with the month's first and last day.
QString procedure(const char *name, int month)
{
    const QString suffix = RevenueMonth::suffix(month);
    return QStringLiteral("%1(:INI_%2, :FIM_%2) R").arg(QLatin1String(name), suffix);
}

// Unit and resource of an analytic row: those of its revenue line.
const QString unitAndResource = QStringLiteral(
        "CASE WHEN A.TIPO = 'A' THEN COALESCE(B.TIPO_TCE, '0000') ELSE '0000' END AS UNIORCAM, "
        "CASE WHEN A.TIPO = 'A' THEN COALESCE(B.FONCODIGO, '0000') ELSE '0000' END "
        "AS RECURSO_VINCULADO, ");

const QString keyGrouping = QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7");

} // namespace

ReceitaStatement::ReceitaStatement(const PadRun &run)
    : m_run(run)
{ }

NamedStatement ReceitaStatement::year() const
{
    QStringList blocks;
    NamedStatement statement;
    const int year = m_run.year.toInt();
    for (int month = 1; month <= RevenueMonth::months; ++month) {
        blocks << monthBlock(month);
        const QDate first(year, month, 1);
        const QString suffix = RevenueMonth::suffix(month);
        const QString format = QStringLiteral("dd.MM.yyyy");
        statement.setParam(QStringLiteral("INI_") + suffix, first.toString(format));
        statement.setParam(QStringLiteral("FIM_") + suffix,
                           first.addDays(first.daysInMonth() - 1).toString(format));
    }
    // The first-half flag is column 44, after the key and the 36 amounts.
    statement.sql = QStringLiteral("WITH TABELA AS (") + blocks.join(QStringLiteral(" UNION ALL "))
                    + QStringLiteral(") SELECT CODRE, NOMRE, TIPO, NIVEL, CODRE_REF, UNIORCAM, "
                                     "RECURSO_VINCULADO, ")
                    + yearColumns()
                    + QStringLiteral(", MAX(PRIMEIRO_SEMESTRE) AS PRIMEIRO_SEMESTRE FROM TABELA")
                    + keyGrouping + QStringLiteral(" ORDER BY 44 DESC, 1, 2, 3, 4, 5, 6, 7");
    return statement;
}

QString ReceitaStatement::monthBlock(int month) const
{
    return revenueSelect(month) + QStringLiteral(" UNION ALL ") + rootSelect(month)
           + QStringLiteral(" UNION ALL ") + deductionSelect(month);
}

// The month's revenue lines of usable codes at their own code and every level above it,
// deduction codes ("9") apart.
QString ReceitaStatement::revenueSelect(int month) const
{
    return QStringLiteral("SELECT A.CODRE, A.NOMRE, A.TIPO, A.NIVEL, '000' AS CODRE_REF, ")
           + unitAndResource + amountColumns(month, Part::Revenue) + QStringLiteral(" FROM ")
           + procedure("RECEITA_NIVEL", month) + QStringLiteral(" INNER JOIN RECTAB A ON ")
           + RevenueCodeLevels::countsFor(QStringLiteral("R.N11"), QStringLiteral("A"))
           + QStringLiteral(" INNER JOIN RECDIS B ON B.FICHA = R.FICHA "
                            "WHERE NOT (A.CODRE LIKE '9%') AND ")
           + RevenueCodeLevels::isUsable(QStringLiteral("R.N11")) + entityFilter() + keyGrouping;
}

// Not grouped: one row every month, its sums null without deductions.
QString ReceitaStatement::rootSelect(int month) const
{
    return QStringLiteral("SELECT '90000.00.0.0.00.00.00.00', '(R) DEDUCOES DA RECEITA', 'S', 1, "
                          "'000', '0000', '0000', ")
           + amountColumns(month, Part::DeductionRoot) + QStringLiteral(" FROM ")
           + procedure("RECEITA_NIVEL_DEDUCOES_TCE", month)
           + QStringLiteral(" INNER JOIN RECDIS B ON B.FICHA = R.FICHA WHERE R.N1 IS NOT NULL")
           + entityFilter();
}

// The deduction's code (after its leading "9") meets its own analytic row and the synthetic rows
// of each level above it.
QString ReceitaStatement::deductionSelect(int month) const
{
    return QStringLiteral("SELECT '9' || A.CODRE, A.NOMRE, A.TIPO, "
                          "CAST(COALESCE(A.NIVEL, 0) + 1 AS INTEGER), ")
           + DeductionReference::sqlCase(QStringLiteral("A.TIPO"), QStringLiteral("R.CODRE_REF"))
           + QStringLiteral(", ") + unitAndResource + amountColumns(month, Part::DeductionTree)
           + QStringLiteral(" FROM ") + procedure("RECEITA_NIVEL_DEDUCOES_TCE", month)
           + QStringLiteral(" INNER JOIN RECTAB A ON ")
           + RevenueCodeLevels::countsFor(QStringLiteral("R.N11"), QStringLiteral("A"), 2)
           + QStringLiteral(" INNER JOIN RECDIS B ON B.FICHA = R.FICHA WHERE R.N1 IS NOT NULL")
           + entityFilter() + keyGrouping;
}

QString ReceitaStatement::entityFilter() const
{
    return m_run.entity.filterAs(QStringLiteral("B"));
}
