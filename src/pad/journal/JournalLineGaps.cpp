#include "JournalLineGaps.h"

#include "pad/SqlDateText.h"

#include <QStringList>

namespace {

constexpr int levelCount = 10;

// The columns without which a line counts in no total: its amounts, its date and its account;
// and, checked after them, its kind of entry, which the files' own conditions ask for.
const char *const lineValues[] = {"DEBIT", "CREDI", "DATAE", "BALCO"};
const char *const checkedValues[] = {"DEBIT", "CREDI", "DATAE", "BALCO", "IE"};

// The first null column of the chart account C among its type and its ten level codes.
QString firstNullColumn()
{
    QString expression = QStringLiteral("CASE WHEN C.TIPO IS NULL THEN 'CONPLA_TCE.TIPO' ");
    for (int level = 1; level <= levelCount; ++level)
        expression += QStringLiteral("WHEN C.N%1 IS NULL THEN 'CONPLA_TCE.N%1' ").arg(level);
    return expression + QStringLiteral("END");
}

QString anyNullColumn()
{
    QStringList columns {QStringLiteral("C.TIPO IS NULL")};
    for (int level = 1; level <= levelCount; ++level)
        columns << QStringLiteral("C.N%1 IS NULL").arg(level);
    return u'(' + columns.join(QStringLiteral(" OR ")) + u')';
}

} // namespace

QString JournalLineGaps::lineKey()
{
    return QStringLiteral("'UG: ' || A.UG || COALESCE(', CONTA: ' || A.BALCO, '') || "
                          "COALESCE(', DATA: ' || ")
           + sqlDateText(QStringLiteral("A.DATAE"))
           + QStringLiteral(", '') || COALESCE(', SEQ_SAGRES: ' || A.SEQ_SAGRES, '') "
                            "|| COALESCE(', DOCUMENTO: ' || A.NDOC, '')");
}

QString JournalLineGaps::firstNullValue()
{
    QString missing = QStringLiteral("CASE");
    for (const char *column : checkedValues)
        missing += QStringLiteral(" WHEN A.%1 IS NULL THEN 'CONDIA_TCE.%1'")
                           .arg(QLatin1String(column));
    return missing + QStringLiteral(" END");
}

QString JournalLineGaps::anyNullValue()
{
    QStringList anyNull;
    for (const char *column : checkedValues)
        anyNull << QStringLiteral("A.%1 IS NULL").arg(QLatin1String(column));
    return u'(' + anyNull.join(QStringLiteral(" OR ")) + u')';
}

QString JournalLineGaps::withoutKindButEvent(const QString &alias)
{
    return QStringLiteral("(%1.IE IS NULL AND %1.EVENTO IS NOT NULL)").arg(alias);
}

QString JournalLineGaps::countable(const QString &alias)
{
    QStringList present;
    for (const char *column : lineValues)
        present << QStringLiteral("%1.%2 IS NOT NULL").arg(alias, QLatin1String(column));
    return present.join(QStringLiteral(" AND "));
}

// One pass over the lines: the first empty column of each names it.
QString JournalLineGaps::linesWithNullValues(const QString &join, const QString &where)
{
    return QStringLiteral("SELECT ") + lineKey() + QStringLiteral(" AS ROW_KEY, ")
           + firstNullValue() + QStringLiteral(" AS MISSING FROM CONDIA_TCE A ") + join
           + QStringLiteral("WHERE ") + where + QStringLiteral(" AND ") + anyNullValue()
           + QStringLiteral(" ORDER BY 1, 2");
}

QString JournalLineGaps::accountsWithoutType(const QString &join, const QString &where)
{
    return QStringLiteral("SELECT DISTINCT 'CONTA: ' || C.BALCO AS ROW_KEY, 'CONPLA_TCE.TIPO' AS "
                          "MISSING FROM CONDIA_TCE A ")
           + join + QStringLiteral("INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO WHERE ") + where
           + QStringLiteral(" AND C.TIPO IS NULL ORDER BY 1");
}

QString JournalLineGaps::chartAccountsWithNullColumns(const QString &join, const QString &where)
{
    return QStringLiteral("SELECT 'CONTA: ' || C.BALCO AS ROW_KEY, ") + firstNullColumn()
           + QStringLiteral(" AS MISSING FROM CONPLA_TCE C WHERE ") + anyNullColumn()
           + QStringLiteral(" AND (C.TIPO IS DISTINCT FROM 'A' OR C.BALCO IN (SELECT A.BALCO "
                            "FROM CONDIA_TCE A ")
           + join + QStringLiteral("WHERE ") + where + QStringLiteral(")) ORDER BY 1");
}
