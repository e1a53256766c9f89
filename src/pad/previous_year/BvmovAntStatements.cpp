#include "BvmovAntStatements.h"

#include "pad/ChartLevelTotals.h"
#include "pad/PadRegisterGaps.h"

#include <QDate>

#include <algorithm>

namespace {

// The first to the last day of a bimester of the journal A; the days are bound.
QString window(int bimester)
{
    return QStringLiteral("A.DATAE >= :INI%1 AND A.DATAE <= :FIM%1").arg(bimester);
}

// An entity without journal lines meets no line of the outer join: its one row has no line.
const QString memberLines = QStringLiteral("A.UG IS NOT NULL");

} // namespace

const QStringList BvmovAntStatements::amountColumns {
        QStringLiteral("DEBITO_SALDO_BALANCO"), QStringLiteral("CREDITO_SALDO_BALANCO"),
        QStringLiteral("DEBITO_BIM1"),          QStringLiteral("CREDITO_BIM1"),
        QStringLiteral("DEBITO_BIM2"),          QStringLiteral("CREDITO_BIM2"),
        QStringLiteral("DEBITO_BIM3"),          QStringLiteral("CREDITO_BIM3"),
        QStringLiteral("DEBITO_BIM4"),          QStringLiteral("CREDITO_BIM4"),
        QStringLiteral("DEBITO_BIM5"),          QStringLiteral("CREDITO_BIM5"),
        QStringLiteral("DEBITO_BIM6"),          QStringLiteral("CREDITO_BIM6")};

// Each entity once: the statements join the entities' codes.
BvmovAntStatements::BvmovAntStatements(int year, const QList<int> &entities)
    : m_year(year)
    , m_entities(entities)
{
    std::sort(m_entities.begin(), m_entities.end());
    m_entities.erase(std::unique(m_entities.begin(), m_entities.end()), m_entities.end());
}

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
        journal += QStringLiteral(" AND ") + memberLines;
    return bound(PadRegisterGaps::journalAccountsWithoutChart(journal, memberJoin()));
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
        conditions << memberLines;
    QStringList groups;
    for (int key = 1; key <= keyCount + 1; ++key)
        groups << QString::number(key);
    return QStringLiteral("SELECT ") + keys + QStringLiteral(", ") + period
           + QStringLiteral(" AS PERIODO, SUM(A.DEBIT) AS DEBIT, SUM(A.CREDI) AS CREDI "
                            "FROM CONDIA_TCE A")
           + memberJoin()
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

// The journal A joined to the entities' codes M as the preserved side of an outer join, which
// the engine reads first: it then reads each entity's lines through the entity index, at one
// entity's cost per line whatever the number of entities, where a list of codes would be tested
// on every line read. The journal is another year's database, whose entity groups need not be
// this year's, so the codes are bound. M's rows hold only integers, as the engine carries them
// through the sorts of the sums, and hold each code as a value: a code worked out from its
// position would be worked out again for every line the join reads. The positions 0 to n - 1
// are a binary tree (the children of i are 2i + 1 and 2i + 2), so the recursion stays a few
// levels deep for any number of codes.
QString BvmovAntStatements::memberJoin() const
{
    if (m_entities.isEmpty())
        return QString();
    return QStringLiteral(" RIGHT JOIN (WITH RECURSIVE M (I, UG) AS ("
                          "SELECT 0, CAST(:UG0 AS INTEGER) FROM RDB$DATABASE UNION ALL SELECT ")
           + child(1) + QStringLiteral(" UNION ALL SELECT ") + child(2)
           + QStringLiteral(") SELECT UG FROM M) M ON A.UG = M.UG ");
}

// A step of the recursion: the rows M's children at 2i + offset (1 or 2) below the count, each
// with its code. The first children are the odd positions and the second the even ones, so each
// code is bound once; a group of one or two has no child at some offset.
QString BvmovAntStatements::child(int offset) const
{
    const QString position = QStringLiteral("2 * M.I + %1").arg(offset);
    QString code = QStringLiteral("CAST(NULL AS INTEGER)");
    if (offset < m_entities.size()) {
        code = QStringLiteral("CASE ") + position;
        for (int entity = offset; entity < m_entities.size(); entity += 2)
            code += QStringLiteral(" WHEN %1 THEN CAST(:UG%1 AS INTEGER)").arg(entity);
        code += QStringLiteral(" END");
    }
    return position + QStringLiteral(", ") + code + QStringLiteral(" FROM M WHERE ") + position
           + QStringLiteral(" < :UG_COUNT");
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
    statement.setParam(QStringLiteral("UG_COUNT"), Value(int(m_entities.size())));
    for (int entity = 0; entity < m_entities.size(); ++entity)
        statement.setParam(QStringLiteral("UG%1").arg(entity), Value(m_entities.at(entity)));
    return statement;
}
