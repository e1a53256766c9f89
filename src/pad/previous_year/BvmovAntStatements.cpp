#include "BvmovAntStatements.h"

#include "pad/ChartLevelTotals.h"

#include <QDate>

namespace {

// The opening entries, then the year's entries of each bimester: debits before credits.
const QString openingKinds = QStringLiteral("%1.IE <= 1");
const QString movementKinds = QStringLiteral("%1.IE > 1");

QString sum(const QString &condition, const QString &amount, const QString &name)
{
    return QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END) AS %3")
            .arg(condition, amount, name);
}

QString window(const QString &journal, int period)
{
    return QStringLiteral("%1.DATAE >= :INI%2 AND %1.DATAE <= :FIM%2").arg(journal).arg(period);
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

// The journal is summed per account before it meets the chart, and only the year's lines can
// count: the opening entries too only in the first bimester.
NamedStatement BvmovAntStatements::accountSums() const
{
    QStringList levels;
    for (int level = 1; level <= ChartLevelTotals::levelCount; ++level)
        levels << QStringLiteral("Y.N%1").arg(level);
    const QString sql
            = QStringLiteral("SELECT ") + levels.join(QStringLiteral(", ")) + QStringLiteral(", J.")
              + amountColumns.join(QStringLiteral(", J."))
              + QStringLiteral(" FROM (SELECT Z.BALCO, ") + sums(QStringLiteral("Z"), true)
              + QStringLiteral(" FROM CONDIA_TCE Z WHERE Z.DATAE >= :INI1 AND Z.DATAE <= :FIM6")
              + entityCondition(QStringLiteral("Z.UG"))
              + QStringLiteral(" GROUP BY Z.BALCO) J INNER JOIN CONPLA_TCE Y ON Y.BALCO = J.BALCO");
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

NamedStatement BvmovAntStatements::analytic() const
{
    const QString sql = QStringLiteral("SELECT B.TIPO_TCE4 AS UNIORCAM, A.BALCO, ")
                        + sums(QStringLiteral("A"), false)
                        + QStringLiteral(" FROM CONDIA_TCE A "
                                         "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.UG "
                                         "INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO "
                                         "WHERE C.TIPO = 'A'")
                        + entityCondition(QStringLiteral("A.UG"))
                        + QStringLiteral(" GROUP BY 1, 2 ORDER BY 2, 1");
    return bound(sql);
}

QString BvmovAntStatements::sums(const QString &journal, bool openingInFirstBimester) const
{
    const QString debit = journal + QStringLiteral(".DEBIT");
    const QString credit = journal + QStringLiteral(".CREDI");
    QString opening = openingKinds.arg(journal);
    if (openingInFirstBimester)
        opening += QStringLiteral(" AND ") + window(journal, 1);
    QStringList columns {sum(opening, debit, amountColumns.at(0)),
                         sum(opening, credit, amountColumns.at(1))};
    for (int bimester = 1; bimester <= 6; ++bimester) {
        const QString condition
                = movementKinds.arg(journal) + QStringLiteral(" AND ") + window(journal, bimester);
        columns << sum(condition, debit, amountColumns.at(2 * bimester))
                << sum(condition, credit, amountColumns.at(2 * bimester + 1));
    }
    return columns.join(QStringLiteral(", "));
}

QString BvmovAntStatements::entityCondition(const QString &column) const
{
    if (m_entities.isEmpty())
        return {};
    QStringList names;
    for (int entity = 0; entity < m_entities.size(); ++entity)
        names << QStringLiteral(":UG%1").arg(entity);
    return QStringLiteral(" AND %1 IN (%2)").arg(column, names.join(QStringLiteral(", ")));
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
