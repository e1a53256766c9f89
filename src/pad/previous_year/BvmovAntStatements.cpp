#include "BvmovAntStatements.h"

#include "pad/ChartLevelTotals.h"
#include "pad/PadRegisterGaps.h"

#include <QDate>

namespace {

// The first to the last day of a bimester of the journal A; the days are bound.
QString window(int bimester)
{
    return QStringLiteral("A.DATAE >= :INI%1 AND A.DATAE <= :FIM%1").arg(bimester);
}

} // namespace

const QStringList BvmovAntStatements::amountColumns {
        QStringLiteral("DEBITO_SALDO_BALANCO"), QStringLiteral("CREDITO_SALDO_BALANCO"),
        QStringLiteral("DEBITO_BIM1"),          QStringLiteral("CREDITO_BIM1"),
        QStringLiteral("DEBITO_BIM2"),          QStringLiteral("CREDITO_BIM2"),
        QStringLiteral("DEBITO_BIM3"),          QStringLiteral("CREDITO_BIM3"),
        QStringLiteral("DEBITO_BIM4"),          QStringLiteral("CREDITO_BIM4"),
        QStringLiteral("DEBITO_BIM5"),          QStringLiteral("CREDITO_BIM5"),
        QStringLiteral("DEBITO_BIM6"),          QStringLiteral("CREDITO_BIM6")};

BvmovAntStatements::BvmovAntStatements(int year, const QList<int> &entities)
    : m_year(year)
    , m_entities(entities)
{ }

// The journal is summed per account and period before it meets the chart, and only the year's
// lines can count: the opening entries too only in the first bimester. An account gives a row
// per period, which the level totals add up. The entities' lines are read through the entity
// index; the year ("+ 0") only filters them.
NamedStatement BvmovAntStatements::accountSums() const
{
    QStringList levels;
    for (int level = 1; level <= ChartLevelTotals::levelCount; ++level)
        levels << QStringLiteral("Y.N%1").arg(level);
    QStringList amounts;
    for (int column = 0; column < amountColumns.size(); ++column)
        amounts << periodAmount(column) + QStringLiteral(" AS ") + amountColumns.at(column);
    const QString sql
            = QStringLiteral("SELECT ") + levels.join(QStringLiteral(", ")) + QStringLiteral(", ")
              + amounts.join(QStringLiteral(", ")) + QStringLiteral(" FROM (")
              + periodTotals(QStringLiteral("A.BALCO"), 1, true,
                             QStringLiteral("A.DATAE + 0 >= :INI1 AND A.DATAE + 0 <= :FIM6"))
              + QStringLiteral(") J INNER JOIN CONPLA_TCE Y ON Y.BALCO = J.BALCO");
    return bound(sql);
}

NamedStatement BvmovAntStatements::synthetic(int level) const
{
    QString condition = QStringLiteral(" WHERE A.BALCO = A.N%1 ").arg(level);
    if (level > 1)
        condition += QStringLiteral("AND A.N%1 <> A.N%2 ").arg(level).arg(level - 1);
    return {QStringLiteral("SELECT '0000' AS UNIORCAM, A.BALCO FROM CONPLA_TCE A") + condition
                    + QStringLiteral("AND A.TIPO = 'S' ORDER BY A.BALCO"),
            {}};
}

// The journal is summed per entity, account and period first, so that only those sums meet the
// units and the chart.
NamedStatement BvmovAntStatements::analytic() const
{
    QStringList amounts;
    for (int column = 0; column < amountColumns.size(); ++column) {
        amounts << QStringLiteral("SUM(%1) AS %2")
                           .arg(periodAmount(column), amountColumns.at(column));
    }
    const QString sql = QStringLiteral("SELECT B.TIPO_TCE4 AS UNIORCAM, J.BALCO, ")
                        + amounts.join(QStringLiteral(", ")) + QStringLiteral(" FROM (")
                        + periodTotals(QStringLiteral("A.UG, A.BALCO"), 2, false, QString())
                        + QStringLiteral(") J INNER JOIN TABEMPRESA B ON B.EMPRESA = J.UG "
                                         "INNER JOIN CONPLA_TCE C ON C.BALCO = J.BALCO "
                                         "WHERE C.TIPO = 'A' GROUP BY 1, 2 ORDER BY 2, 1");
    return bound(sql);
}

NamedStatement BvmovAntStatements::accountsWithoutChart() const
{
    QString journal = QStringLiteral("(A.IE <= 1 OR (A.DATAE >= :INI1 AND A.DATAE <= :FIM6))");
    if (!m_entities.isEmpty())
        journal += QStringLiteral(" AND ") + entityList(QStringLiteral("A.UG"));
    return bound(PadRegisterGaps::journalAccountsWithoutChart(journal));
}

// The entities' journal lines A that meet the condition, summed per the first keyCount columns
// and per PERIODO: 0 for the opening entries, 1 to 6 for the bimester of the year's entries, 7
// for the lines that count in none. Grouping on the period sums two amounts per line instead of
// fourteen conditional ones.
QString BvmovAntStatements::periodTotals(const QString &keys, int keyCount,
                                         bool openingInFirstBimester,
                                         const QString &condition) const
{
    QString opening = QStringLiteral("A.IE <= 1");
    if (openingInFirstBimester)
        opening += QStringLiteral(" AND ") + window(1);
    QString period = QStringLiteral("CASE WHEN %1 THEN 0").arg(opening);
    for (int bimester = 1; bimester <= 6; ++bimester)
        period += QStringLiteral(" WHEN A.IE > 1 AND %1 THEN %2")
                          .arg(window(bimester))
                          .arg(bimester);
    period += QStringLiteral(" ELSE 7 END");
    QStringList conditions;
    if (!condition.isEmpty())
        conditions << condition;
    if (!m_entities.isEmpty())
        conditions << entityList(QStringLiteral("A.UG"));
    QStringList groups;
    for (int key = 1; key <= keyCount + 1; ++key)
        groups << QString::number(key);
    return QStringLiteral("SELECT ") + keys + QStringLiteral(", ") + period
           + QStringLiteral(" AS PERIODO, SUM(A.DEBIT) AS DEBIT, SUM(A.CREDI) AS CREDI "
                            "FROM CONDIA_TCE A")
           + (conditions.isEmpty()
                      ? QString()
                      : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")))
           + QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
}

// The amount of amountColumns' column from the period totals J: the opening debits and credits,
// then the debits and credits of each bimester.
QString BvmovAntStatements::periodAmount(int column)
{
    return QStringLiteral("CASE WHEN J.PERIODO = %1 THEN J.%2 ELSE 0 END")
            .arg(column / 2)
            .arg(column % 2 == 0 ? QStringLiteral("DEBIT") : QStringLiteral("CREDI"));
}

QString BvmovAntStatements::entityList(const QString &column) const
{
    QStringList names;
    for (int entity = 0; entity < m_entities.size(); ++entity)
        names << QStringLiteral(":UG%1").arg(entity);
    return QStringLiteral("%1 IN (%2)").arg(column, names.join(QStringLiteral(", ")));
}

// Bimester k runs from the first day of month 2k - 1 to the last day of month 2k.
NamedStatement BvmovAntStatements::bound(const QString &sql) const
{
    NamedStatement statement {sql, {}};
    for (int bimester = 1; bimester <= 6; ++bimester) {
        const QDate first(m_year, 2 * bimester - 1, 1);
        const QDate second(m_year, 2 * bimester, 1);
        statement.setParam(QStringLiteral("INI%1").arg(bimester), Value(first));
        statement.setParam(QStringLiteral("FIM%1").arg(bimester),
                           Value(QDate(m_year, 2 * bimester, second.daysInMonth())));
    }
    for (int entity = 0; entity < m_entities.size(); ++entity)
        statement.setParam(QStringLiteral("UG%1").arg(entity), Value(m_entities.at(entity)));
    return statement;
}
